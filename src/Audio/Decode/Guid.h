#pragma once

#include "Util/Text/String.h"

#include <array>
#include <cstdint>

namespace Audio::Decode
{

/// Names the sample encoding of an extensible WAV file.
struct Guid
{
    std::uint32_t m_nData1 = 0;
    std::uint16_t m_nData2 = 0;
    std::uint16_t m_nData3 = 0;
    std::array<std::uint8_t, 8> m_data4{};

    bool operator==(const Guid&) const = default;
};

/// The four fields between slashes, each number in hexadecimal without leading zeros.
String GuidToString(const Guid& guid);

} // namespace Audio::Decode
