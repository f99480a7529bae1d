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
    const unsigned char* GetData() const { return m_buffer.empty() ? nullptr : m_buffer.data(); }
    std::span<const unsigned char> GetBytes() const { return m_buffer; }

    bool IsAtEnd() const override { return m_nPosition >= GetSize(); }
    unsigned GetPosition() const override { return m_nPosition; }
    unsigned GetSize() const override { return static_cast<unsigned>(m_buffer.size()); }
    void SetPosition(unsigned position) override { m_nPosition = position; }

private:
    void ReadNumber(void* pDestination, unsigned width, NumberText number) override;
    void WriteNumber(const void* pSource, unsigned width, NumberText number) override;
    void ReadRun(void* pDestination, unsigned count, Run run) override;
    void WriteRun(const void* pSource, unsigned count, Run run) override;
    void ExtractText(String& text) override;

    bool TryTake(void* pDestination, unsigned count);
    void Put(const void* pSource, unsigned count);

    std::vector<unsigned char> m_buffer;
    unsigned m_nPosition = 0;
};

} // namespace Util
