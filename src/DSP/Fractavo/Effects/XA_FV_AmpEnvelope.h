#pragma once

#include "DSP/Fractavo/Effects/Effect.h"
#include "DSP/Fractavo/Effects/SegmentGlide.h"

#include <span>
#include <vector>

namespace DSP::Fractavo
{

/// Sweeps the level of the gesture's output, in dB.
class XA_FV_AmpEnvelope final : public Effect<XA_FV_AmpEnvelope>
{
public:
    XA_FV_AmpEnvelope(const ElementImpl& parent, ProgressMaster& progress);

    void Process(float* buffer, std::uint32_t frames, std::uint32_t channel);

    /// As Reset, for one channel alone: the others play on undisturbed.
    void ResetChannel(std::uint32_t channel);

private:
    static constexpr std::uint32_t kStepFrames = 32; ///< what the engine mostly hands over in one call

    void OnReset() override;
    float GainAt(std::uint32_t channel, std::uint32_t offset) const;
    template <std::size_t kExtent>
    static void Scale(std::span<float, kExtent> buffer, const SegmentGlide& glide, std::uint32_t done);

    ProgressMaster& m_progress;
    Sweep m_level;
    std::vector<SegmentGlide> m_gains;
};

} // namespace DSP::Fractavo
