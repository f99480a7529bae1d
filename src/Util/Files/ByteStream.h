#pragma once

#include "Util/Files/DataStream.h"

#include <span>
#include <vector>

namespace Util
{

/// A `DataStream` over a buffer of its own, which grows as it is written. A gap left by writing
/// beyond the end reads as zeros. A failed read moves nothing, and a failed text reads as null.
class ByteStream final : public DataStream
{
public:
    ByteStream() = default;

    /// An empty stream with room for `reserve` bytes.
    explicit ByteStream(unsigned reserve);

    /// A stream over a copy of the bytes, at position 0.
    explicit ByteStream(std::span<const unsigned char> bytes);
    ByteStream(unsigned size, const void* pData);

    /// Empties the stream, but keeps its settings and its memory.
    void Clear();

    /// Null when the stream is empty. Valid until the next write, as is `GetBytes`.
    const unsigned char* GetData() const { return m_nSize == 0 ? nullptr : m_buffer.data(); }
    std::span<const unsigned char> GetBytes() const { return std::span(m_buffer).first(m_nSize); }

    bool IsAtEnd() const override { return m_nPosition >= GetSize(); }
    unsigned GetPosition() const override { return m_nPosition; }
    unsigned GetSize() const override { return m_nSize; }
    void SetPosition(unsigned position) override { m_nPosition = position; }

private:
    void ReadNumber(void* pDestination, unsigned width, NumberText number) override;
    void WriteNumber(const void* pSource, unsigned width, NumberText number) override;
    void ReadRun(void* pDestination, unsigned count, Run run) override;
    void WriteRun(const void* pSource, unsigned count, Run run) override;
    void ExtractText(String& text) override;

    bool TryTake(void* pDestination, unsigned count);
    void Put(const void* pSource, unsigned count);

    /// Grows ahead of the stream's end, so that writing number after number does not resize it each time. What lies
    /// beyond `m_nSize` is not the stream's.
    std::vector<unsigned char> m_buffer;
    unsigned m_nSize = 0;
    unsigned m_nPosition = 0;
};

} // namespace Util
