/*
 * Pins down the bytes a stream writes and how it behaves when a read or write cannot be done. One
 * position serves reading and writing, so a test that has written sets it back before it reads.
 * Text is stored as a four byte length followed by its characters unless prefixes are turned off.
 * Refused operations throw DataStreamIO, and the tests then look at the position and size left
 * behind.
 */
#include "Util/Files/ByteStream.h"

#include "Support/Common/Thrown.h"

#include <gtest/gtest.h>

namespace Util
{
namespace
{

using Exception::DataStreamIO;
using Testing::Thrown;
using Bytes = std::vector<unsigned char>;

Bytes BytesOf(const ByteStream& stream)
{
    return {stream.GetBytes().begin(), stream.GetBytes().end()};
}

template <typename T>
void ExpectEncoding(T value, const Bytes& little, const Bytes& big)
{
    // Orders below DataStream::BigEndian store the low byte first and the others the high byte
    // first. Reading back to the exact end shows that both directions agree on the size.
    for (const unsigned order : {0u, 1u, 2u, 3u})
    {
        ByteStream stream;
        stream.SetByteOrder(order);
        stream.Insert(value);
        EXPECT_EQ(BytesOf(stream), order < DataStream::BigEndian ? little : big) << value;
        stream.SetPosition(0);
        EXPECT_EQ(stream.Get<T>(), value);
        EXPECT_TRUE(stream.IsAtEnd());
    }
}

TEST(ByteStream, ValuesHaveFixedEncodings)
{
    ExpectEncoding(true, {1}, {1});
    ExpectEncoding('a', {'a'}, {'a'});
    ExpectEncoding<short>(-2, {0xFE, 0xFF}, {0xFF, 0xFE});
    ExpectEncoding(258, {2, 1, 0, 0}, {0, 0, 1, 2});
    ExpectEncoding(258L, {2, 1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 1, 2});
    ExpectEncoding(1.0f, {0, 0, 0x80, 0x3F}, {0x3F, 0x80, 0, 0});
    ExpectEncoding(-2.0, {0, 0, 0, 0, 0, 0, 0, 0xC0}, {0xC0, 0, 0, 0, 0, 0, 0, 0});
    ExpectEncoding(String("ab"), {2, 0, 0, 0, 'a', 'b'}, {0, 0, 0, 2, 'a', 'b'});
    // Any byte but zero reads as true, though true is written as 1.
    EXPECT_TRUE(ByteStream(Bytes{2}).GetBool());
}

TEST(ByteStream, ARunOfNumbersIsStoredAsEachOfThemWouldBe)
{
    const std::vector<unsigned> numbers{258, 7, 0xA0B0C0D0};
    for (const unsigned order : {0u, 1u, 2u, 3u})
    {
        ByteStream one, all;
        one.SetByteOrder(order);
        all.SetByteOrder(order);
        for (const unsigned number : numbers)
            one.Insert(number);
        // Written in one go, yet the byte order must still apply to each number: 258 is 2, 1, 0, 0
        // or 0, 0, 1, 2.
        all.InsertAll(std::span(numbers));
        EXPECT_EQ(BytesOf(all), BytesOf(one)) << order;

        std::vector<unsigned> read(numbers.size());
        all.SetPosition(0);
        all.ExtractAll(std::span(read));
        EXPECT_EQ(read, numbers) << order;
        EXPECT_TRUE(all.IsAtEnd());
    }
}

TEST(ByteStream, TextEndsAtItsFirstZeroAndNoTextIsNull)
{
    // Holds three texts: length 3 with a zero in the middle, length 1 with just a zero, and length
    // 0. The first yields "a" but uses up all three bytes, or the next length would be read from
    // the wrong place.
    ByteStream stream(Bytes{3, 0, 0, 0, 'a', 0, 'b', 1, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(stream.Get<String>().View(), "a");
    const auto empty = stream.Get<String>();
    EXPECT_TRUE(empty.IsEmpty() && !empty.IsNull());
    EXPECT_TRUE(stream.Get<String>().IsNull());
    EXPECT_EQ(stream.GetRemaining(), 0u);
}

TEST(ByteStream, WritesOverwriteAndFillGapsWithZeros)
{
    ByteStream stream;
    stream.SetLengthPrefixed(false);
    // Three characters and a skip of two put the 7 at index 5. The bytes passed over become zeros
    // once something is written behind them.
    stream.Insert("abc").Skip(2);
    stream.Insert(Bytes{7}).SetPosition(1);
    stream.Write(1, "X");
    EXPECT_EQ(BytesOf(stream), (Bytes{'a', 'X', 'c', 0, 0, 7}));

    stream.Clear();
    EXPECT_EQ(stream.GetData(), nullptr);
    EXPECT_EQ(stream.GetPosition(), 0u);
    // Clear drops the contents and the position but keeps this setting.
    EXPECT_FALSE(stream.IsLengthPrefixed());

    // The memory that the stream keeps still holds the old bytes.
    stream.Skip(4);
    stream.Insert(Bytes{9});
    EXPECT_EQ(BytesOf(stream), (Bytes{0, 0, 0, 0, 9}));
    EXPECT_EQ(stream.GetSize(), 5u);
}

TEST(ByteStream, AFailedReadMovesNothing)
{
    ByteStream stream(3, "abc");
    const auto error = Thrown<DataStreamIO>([&] { stream.GetUInt(); });
    EXPECT_EQ(error.m_strMessage, "Can't extract 4 bytes at position 0, total size 3");
    EXPECT_TRUE(error.GetDescription().EndsWith("\nDataStreamIO\n"));

    Bytes four(4);
    EXPECT_EQ(Thrown<DataStreamIO>([&] { stream.Extract(four); }).m_strMessage, "Can't read 4 bytes");
    // Both reads wanted four bytes of three, and neither may use up the part that was there.
    EXPECT_EQ(stream.GetPosition(), 0u);
}

TEST(ByteStream, HostileLengthsAreRefusedAndLeaveTheTextNull)
{
    const std::pair<unsigned, const char*> cases[] = {
        {5, "Can't read string of length 5"},
        {200000, "Can't read string of length 200000"},
        {200001, "Improbable string length 200001"},
        {0xFFFFFFFF, "Improbable string length 4294967295"},
    };
    // After the length, four bytes are left, so 5 is already too many. Up to 200000 the complaint
    // is about missing bytes, above that about the length itself.
    for (const auto& [length, message] : cases)
    {
        ByteStream stream;
        stream.Insert(length).Insert(0).SetPosition(0);
        String text = "before";
        EXPECT_EQ(Thrown<DataStreamIO>([&] { stream.Extract(text); }).m_strMessage, message);
        EXPECT_TRUE(text.IsNull());
        // The length has been read and stays read; what is undone is the old text, which ends up
        // null.
        EXPECT_EQ(stream.GetPosition(), 4u);
    }
}

TEST(ByteStream, PositionsNearTheLimitDoNotWrap)
{
    ByteStream stream(Bytes(8));
    // Adding 4 here in 32 bits would wrap to 2, which lies inside the 8 bytes and would pass a
    // plain check of the end.
    stream.SetPosition(0xFFFFFFFE);
    // Reading nothing is allowed even past the end and without a buffer.
    stream.Read(0, nullptr);
    EXPECT_THROW(stream.GetInt(), DataStreamIO);
    EXPECT_THROW(stream.Insert(1), DataStreamIO);
    EXPECT_EQ(stream.GetSize(), 8u);
}

} // namespace
} // namespace Util
