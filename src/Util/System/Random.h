#pragma once

#include "Util/Object/checked_value.h"

#include <cstdint>

namespace Util
{

/// A small linear congruential generator: the same seed gives the same numbers everywhere.
class Random
{
public:
    static constexpr unsigned kMax = 0x7FFF;

    /// Without a seed, the time of day is taken.
    explicit Random(checked_uint seed = {}) { SetSeed(seed); }

    void SetSeed(checked_uint seed);
    unsigned GetSeed() const { return m_uSeed; }

    /// From 0 to kMax.
    unsigned NextInt()
    {
        m_uState = m_uState * kMultiplier + kIncrement;
        return static_cast<unsigned>(m_uState >> kWeakBits) & kMax;
    }

    /// From 0 to 1, both included.
    float NextFloat() { return static_cast<float>(NextInt()) * m_fScale; }

private:
    static constexpr std::uint64_t kMultiplier = 214013;
    static constexpr std::uint64_t kIncrement = 2531011;
    static constexpr unsigned kWeakBits = 16;

    unsigned m_uSeed = 0;
    std::uint64_t m_uState = 0;
    float m_fScale = 1.0f / kMax;
};

} // namespace Util
