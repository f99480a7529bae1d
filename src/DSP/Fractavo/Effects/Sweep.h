#pragma once

#include "DSP/Fractavo/Gesture/Curves.h"

#include <array>
#include <bit>
#include <cstdint>

namespace DSP::Fractavo
{

/// A setting that moves from a start to an end value over a gesture's progress, along a curve bent by alpha.
/// GeometricAt belongs to the audio thread, which alone keeps the sweep's logarithm.
struct Sweep
{
    double CurveAt(float progress) const { return AlphaCurve(progress, alpha); }

    double LinearAt(float progress) const { return start + (end - start) * CurveAt(progress); }

    /// For rates and frequencies, so that equal stretches of a gesture sound like equal intervals.
    double GeometricAt(float progress) const { return logarithm.At(CurveAt(progress), start, end); }

    float start = 0.0f;
    float end = 0.0f;
    float alpha = 0.0f;
    mutable LogInterpolation logarithm;
};

/// What was worked out last from a progress and two sweeps, kept for the next channel that follows them to the same
/// progress: the channels of a gesture mostly share theirs. Bit for bit, so that a zero of either sign and a NaN each
/// give what they gave before. Audio thread.
template <class Value>
class SweepsAtProgress
{
public:
    /// `workOut()`, unless the progress and both sweeps are as they were when it was last asked.
    template <class WorkOut>
    Value At(float progress, const Sweep& first, const Sweep& second, WorkOut workOut)
    {
        const std::array from = {progress, first.start, first.end, first.alpha, second.start, second.end, second.alpha};
        const auto same = [this, &from](std::size_t i) {
            return std::bit_cast<std::uint32_t>(from[i]) == std::bit_cast<std::uint32_t>(m_from[i]);
        };
        // Written out, so that the progress, which moves on most often, ends the comparison at once.
        if (!m_bKnown || !(same(0) && same(1) && same(2) && same(3) && same(4) && same(5) && same(6)))
        {
            m_bKnown = true;
            m_from = from;
            m_value = workOut();
        }
        return m_value;
    }

private:
    bool m_bKnown = false;
    std::array<float, 7> m_from{};
    Value m_value{};
};

} // namespace DSP::Fractavo
