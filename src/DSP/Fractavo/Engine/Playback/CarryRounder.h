#pragma once

#include <cmath>

namespace DSP::Fractavo
{

/// Rounds a series of lengths to whole samples and carries what is left into the next, so that they do not drift.
class CarryRounder
{
public:
    /// Never less than `shortest`, and what that adds is not carried.
    float Next(float length, float shortest)
    {
        const float exact = m_residue + length;
        const auto whole = static_cast<float>(std::floor(exact + 0.5));
        m_residue = std::isfinite(exact) ? exact - whole : 0.0f;
        return whole > shortest ? whole : shortest;
    }

    void Reset() { m_residue = 0.0f; }

private:
    float m_residue = 0.0f;
};

} // namespace DSP::Fractavo
