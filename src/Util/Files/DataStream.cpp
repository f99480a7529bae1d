/*
 * Turns typed values into bytes and back on top of the four transfer functions that a concrete
 * stream supplies. Numbers pass through ExtractNumber and InsertNumber, which apply the byte order
 * around the transfer. Texts and byte vectors move as runs whose bytes are never reordered, but a
 * text's length is itself a number and follows the byte order.
 */
#include "Util/Files/DataStream.h"

#include <algorithm>
#include <bit>
#include <string>

namespace Util
{

static_assert(std::endian::native == std::endian::little, "Little-endian numbers are stored as they lie in memory");

DataStream& DataStream::Extract(bool& value)
{
    value = GetSChar() != 0;
    return *this;
}

DataStream& DataStream::Extract(String& text)
{
    ExtractText(text);
    return *this;
}

DataStream& DataStream::Extract(std::vector<unsigned char>& bytes)
{
    if (!bytes.empty())
        ReadRun(bytes.data(), static_cast<unsigned>(bytes.size()), Run::Vector);
    return *this;
}

DataStream& DataStream::Insert(const String& text)
{
    const unsigned length = text.GetLength();
    if (m_bLengthPrefixed)
        Insert(length);
    if (length > 0)
        WriteRun(text.GetCString(), length, Run::Text);
    return *this;
}

DataStream& DataStream::Insert(const std::vector<unsigned char>& bytes)
{
    if (!bytes.empty())
        WriteRun(bytes.data(), static_cast<unsigned>(bytes.size()), Run::Vector);
    return *this;
}

void DataStream::Read(unsigned count, void* pDestination)
{
    if (count > 0)
        ReadRun(pDestination, count, Run::Raw);
}

void DataStream::Write(unsigned count, const void* pSource)
{
    if (count > 0)
        WriteRun(pSource, count, Run::Raw);
}

void DataStream::ExtractText(String& text)
{
    const unsigned length = GetUInt();
    // Checked before the buffer is allocated, since a damaged length could ask for up to 4 GB.
    if (length > kMaxTextLength)
        ::Exception::Throw(Exception::DataStreamIO(String("Improbable string length %1").Arg(length)));
    if (length == 0)
    {
        text = String();
        return;
    }

    std::string bytes(length, '\0');
    ReadRun(bytes.data(), length, Run::Text);
    text = bytes.c_str();
}

void DataStream::ExtractNumber(void* pNumber, unsigned width, NumberText number)
{
    ReadNumber(pNumber, width, number);
    ApplyByteOrder(pNumber, width);
}

void DataStream::InsertNumber(void* pScratchCopy, unsigned width, NumberText number)
{
    // Only the copy is reversed. `number` still refers to the value as passed in, so a failure
    // names the right number.
    ApplyByteOrder(pScratchCopy, width);
    WriteNumber(pScratchCopy, width, number);
}

void DataStream::ApplyByteOrder(void* pNumber, unsigned width) const
{
    auto* pBytes = static_cast<unsigned char*>(pNumber);
    // The int 0x01020304 lies in memory as 04 03 02 01 and becomes 01 02 03 04; a single byte
    // stays as it is.
    if (m_nByteOrder >= BigEndian)
        std::reverse(pBytes, pBytes + width);
}

} // namespace Util
