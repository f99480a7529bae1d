#pragma once

#include <cstdint>

/// The toolkit's time: milliseconds in 32 bits, which wrap every 49 days.
namespace UI::TickTime
{

uint32_t Now();

/// Negative if `start` is still to come. Right across the wrap, for spans of up to 24 days.
constexpr int32_t Since(uint32_t start, uint32_t now)
{
    return static_cast<int32_t>(now - start);
}

constexpr bool HasElapsed(uint32_t start, uint32_t delay, uint32_t now)
{
    return Since(start, now) >= int64_t{delay};
}

} // namespace UI::TickTime
