/*
 * Writes values through a file-backed stream, compares the raw bytes on disk and reads them back,
 * then checks what a failing operation leaves behind. The first test uses one sandbox file for
 * both directions, so the writer has to be closed before the reader opens it. The last one takes
 * its failures from /dev/full, a device that accepts an open but rejects written data as if the
 * disk were full.
 */
#include "Util/Files/FileStream.h"

#include "Support/Common/Sandbox.h"
#include "Support/Common/Thrown.h"

#include <gtest/gtest.h>

#include <functional>

namespace Util
{
namespace
{

using namespace Testing;
using namespace std::string_view_literals;
using Exception::DataStreamIO;

TEST(FileStream, ReadsBackWhatItWrote)
{
    const String path(Sandbox::PathOf("state"));
    FileStream out(path, File::OpenWrite);
    out.SetByteOrder(DataStream::BigEndian);
    // The short -2 becomes FF FE, the text gets a 4-byte length of 2 before its letters, and true
    // is one byte: 2 + 4 + 2 + 1 = 9 bytes, of which 7 remain after the short is read back.
    out.Insert(short{-2}).Insert("ab").Insert(true);
    out.Close();
    EXPECT_EQ(ReadFile(path.GetCString()), "\xFF\xFE\0\0\0\2ab\1"sv);

    FileStream in(path, File::OpenRead);
    in.SetByteOrder(DataStream::BigEndian);
    EXPECT_EQ(in.GetShort(), -2);
    EXPECT_EQ(in.GetRemaining(), 7u);
    EXPECT_EQ(in.Get<String>(), "ab");
    EXPECT_TRUE(in.GetBool());

    // Having consumed the last byte does not count as the end; only the read that finds nothing
    // sets that state.
    EXPECT_FALSE(in.IsAtEnd());
    EXPECT_THROW(in.GetBool(), DataStreamIO);
    EXPECT_TRUE(in.IsAtEnd());
}

TEST(FileStream, AFailedTextKeepsItsValue)
{
    // With no byte order set, the prefix reads as a little-endian 5, but only two letters follow.
    WriteFile(Sandbox::PathOf("cut"), "\5\0\0\0ab"sv);
    FileStream stream(String(Sandbox::PathOf("cut")), File::OpenRead);
    String text = "before";
    EXPECT_TRUE(
        Thrown<DataStreamIO>([&] { stream.Extract(text); }).m_strMessage.StartsWith("Can't extract string: Base:"));
    EXPECT_EQ(text, "before");
}

TEST(FileStream, EveryFailureOfTheFileBecomesOneOfTheStream)
{
    FileStream stream("/dev/full", File::OpenWrite);
    stream.SetByteOrder(DataStream::BigEndian);
    stream.SetLengthPrefixed(false);
    // The value only reaches the buffer, so this succeeds and the device's refusal surfaces in
    // Close. That is why Close has to be the first case, and the others run on the stream it
    // leaves.
    stream.Insert(1);

    int target = 7;
    std::vector<unsigned char> bytes(3);
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Can't close file", [&] { stream.Close(); }},
        {"Can't open file", [] { FileStream("/absent/file", File::OpenRead); }},
        {"Can't insert 258", [&] { stream.Insert(258); }},
        {"Can't insert x", [&] { stream.Insert('x'); }},
        {"Can't insert abc", [&] { stream.Insert("abc"); }},
        {"Can't extract 7", [&] { stream.Extract(target); }},
        {"Can't extract 0", [&] { stream.GetLongLong(); }},
        {"Can't insert 3 bytes", [&] { stream.Insert(bytes); }},
        {"Can't extract 3 bytes", [&] { stream.Extract(bytes); }},
        {"Can't write 2 bytes", [&] { stream.Write(2, bytes.data()); }},
        {"Can't read 2 bytes", [&] { stream.Read(2, bytes.data()); }},
        {"Can't seek to 5", [&] { stream.Skip(5); }},
    };
    for (const auto& [start, operation] : cases)
    {
        const String message = Thrown<DataStreamIO>(operation).m_strMessage;
        // The stream's own words come first and the file's error is nested after them, ending in
        // the name of its kind, such as "Open error".
        EXPECT_TRUE(message.StartsWith(String(start) + ": Base:") && message.EndsWith(" error")) << message;
    }
}

} // namespace
} // namespace Util
