#pragma once

#include "DSP/Fractavo/Effects/Effect.h"
#include "DSP/Fractavo/Effects/SegmentGlide.h"

#include <vector>

namespace DSP::Fractavo
{

/// Mixes the untouched input back into the gesture's output, at a level that sweeps in dB.
/// The gesture processor's "Dry Active" decides whether it runs, not its own switch.
class XA_FV_Dry final : public Effect<XA_FV_Dry>
{
public:
    XA_FV_Dry(const ElementImpl& parent, ProgressMaster& progress);

    /// Adds to `output`.
    void Process(float* output, const float* dry, std::uint32_t frames, std::uint32_t channel);

    /// As Reset, for one channel alone: the others play on undisturbed.
    void ResetChannel(std::uint32_t channel);

private:
    void OnReset() override;

    ProgressMaster& m_progress;
    Sweep m_level;
    std::vector<SegmentGlide> m_gains;
};

} // namespace DSP::Fractavo
