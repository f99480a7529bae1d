#pragma once

#include <string_view>

namespace Audio::Decode
{

/// A four-character code as a number, its first character in the top byte.
constexpr unsigned FourCC(std::string_view code)
{
    unsigned number = 0;
    for (const char character : code)
        number = number << 8 | static_cast<unsigned char>(character);
    return number;
}

/// Where a chunk that the decoder does not consume itself lies in the file.
struct ChunkInfo
{
    unsigned m_nID = 0;
    unsigned m_nOffset = 0; ///< Of the data, just after the chunk's header.
    unsigned m_nSize = 0;
    bool m_bAfterData = false; ///< The samples come earlier in the file.

    /// Where the next chunk starts: an odd size is followed by a pad byte.
    unsigned long long GetPaddedEnd() const
    {
        return static_cast<unsigned long long>(m_nOffset) + m_nSize + m_nSize % 2;
    }
};

} // namespace Audio::Decode
