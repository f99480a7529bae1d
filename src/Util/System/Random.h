#pragma once

#include "Util/Object/checked_value.h"
#include "Vec/Generators.h"

#include <cstdint>

namespace Util
{

/// A small linear congruential generator: the same seed gives the same numbers everywhere.
class Random
{
public:
    static constexpr unsigned kMax = Vec::kRand15Max;

    /// Without a seed, the time of day is taken.
    explicit Random(checked_uint seed = {}) { SetSeed(seed); }

    void SetSeed(checked_uint seed);
    unsigned GetSeed() const { return m_uSeed; }

    /// From 0 to kMax.
    unsigned NextInt() { return Vec::Rand15(&m_uState); }

    /// From 0 to 1, both included.
    float NextFloat() { return static_cast<float>(NextInt()) * m_fScale; }

private:
    unsigned m_uSeed = 0;
    std::uint32_t m_uState = 0;
    float m_fScale = 1.0f / kMax;
};

} // namespace Util
