/*
 * Keeps a stream in memory, with one position shared by reading and writing. Reads go through
 * TryTake and writes through Put, which alone check bounds and move the position; the overrides
 * above them choose the error message.
 */
#include "Util/Files/ByteStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Util
{

using Exception::DataStreamIO;

// A stream written number by number grows its buffer this much at a time, so that it seldom resizes, and zeroes
// little that it will not use.
constexpr std::size_t kGrowth = 64 * 1024;

// Sets aside capacity only; the buffer's own size stays 0 until Put resizes it.
ByteStream::ByteStream(unsigned reserve)
{
    m_buffer.reserve(reserve);
}

ByteStream::ByteStream(std::span<const unsigned char> bytes)
    : m_buffer(bytes.begin(), bytes.end()), m_nSize(static_cast<unsigned>(m_buffer.size()))
{}

ByteStream::ByteStream(unsigned size, const void* pData)
    : ByteStream(std::span(static_cast<const unsigned char*>(pData), size))
{}

void ByteStream::Clear()
{
    // The old bytes stay in the buffer, which is why Put has to zero a gap.
    m_nSize = 0;
    m_nPosition = 0;
}

void ByteStream::ReadNumber(void* pDestination, unsigned width, NumberText)
{
    if (TryTake(pDestination, width))
        return;
    const String message = "Can't extract %1 bytes at position %2, total size %3";
    ::Exception::Throw(DataStreamIO(message.Arg(width).Arg(m_nPosition).Arg(GetSize())));
}

void ByteStream::WriteNumber(const void* pSource, unsigned width, NumberText)
{
    Put(pSource, width);
}

void ByteStream::ReadRun(void* pDestination, unsigned count, Run run)
{
    if (TryTake(pDestination, count))
        return;
    const String message = run == Run::Text ? "Can't read string of length %1" : "Can't read %1 bytes";
    ::Exception::Throw(DataStreamIO(message.Arg(count)));
}

void ByteStream::WriteRun(const void* pSource, unsigned count, Run)
{
    Put(pSource, count);
}

void ByteStream::ExtractText(String& text)
{
    // Done first, so the caller's former text is gone even if the read throws.
    text = String();
    DataStream::ExtractText(text);
}

bool ByteStream::TryTake(void* pDestination, unsigned count)
{
    // Added as size_t, which where that has 64 bits cannot wrap. With the position set beyond the
    // end, even a read of 0 bytes fails.
    if (std::size_t{m_nPosition} + count > m_nSize)
        return false;
    std::memcpy(pDestination, m_buffer.data() + m_nPosition, count);
    m_nPosition += count;
    return true;
}

// The source must not lie in this stream's own buffer, since resizing may move it. The size check
// precedes any change, so a write refused there leaves the stream as it was.
void ByteStream::Put(const void* pSource, unsigned count)
{
    const std::size_t end = std::size_t{m_nPosition} + count;
    if (end > std::numeric_limits<unsigned>::max())
        ::Exception::Throw(DataStreamIO(String("Can't write %1 bytes at position %2").Arg(count).Arg(m_nPosition)));

    if (end > m_buffer.size())
        m_buffer.resize(std::max(end, m_buffer.size() + kGrowth));
    // The memory of a gap may hold what was written before a Clear.
    if (m_nPosition > m_nSize)
        std::fill(m_buffer.begin() + m_nSize, m_buffer.begin() + m_nPosition, 0);
    std::memcpy(m_buffer.data() + m_nPosition, pSource, count);
    m_nPosition = static_cast<unsigned>(end);
    // Overwriting in the middle keeps the tail: 4 bytes at position 2 of 10 leave the size at 10.
    m_nSize = std::max(m_nSize, m_nPosition);
}

} // namespace Util
