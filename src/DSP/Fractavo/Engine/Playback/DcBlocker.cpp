#include "DSP/Fractavo/Engine/Playback/DcBlocker.h"

#include "Vec/WiderVectors.h"

#include <algorithm>

namespace DSP::Fractavo
{

// Each sample depends on the one before, so nothing here runs in vectors; the wider build still gains, since its
// instructions take three operands and need no copies between them. The state stays in registers over the loop, and
// the loop is unrolled, so that its own count takes little of the few instructions that each sample needs.
FRACTAVO_WIDER_VECTORS void DcBlocker::Process(float* buffer, std::uint32_t frames)
{
    double offset = m_offset;
    double peak = m_peak;
#pragma GCC unroll 4
    for (std::uint32_t i = 0; i < frames; ++i)
    {
        const double x = buffer[i];
        peak = std::max(std::abs(x), peak * m_peakDecay);
        offset += m_follow * (x - offset);
        const double y = std::clamp(x - offset, -peak, peak);
        // What is left of a sound long gone stays out of the slow arithmetic of tiny numbers.
        if (std::abs(offset) < kFlush)
            offset = 0.0;
        if (peak < kFlush)
            peak = 0.0;
        buffer[i] = static_cast<float>(y);
    }
    m_offset = offset;
    m_peak = peak;
}

} // namespace DSP::Fractavo
