#pragma once

#include "DSP/Fractavo/Effects/Effect.h"
#include "Util/Object/checked_value.h"

#include <array>

namespace DSP::Fractavo
{

/// Throws the repeats to the left and the right in turn, by a width that sweeps, around a centre.
class XA_FV_JumpPan final : public Effect<XA_FV_JumpPan>
{
public:
    XA_FV_JumpPan(const ElementImpl& parent, ProgressMaster& progress);

    /// A caller that holds the segment's progress already hands it in, and it is not asked for again.
    void Process(float* buffer, std::uint32_t frames, std::uint32_t channel, checked_float segmentProgress = {});

    /// The channel changes sides. Both channels' repeats begin together, so they keep to one side; each changes at
    /// its own boundary, where its repeat is silent, and not at the other's, which may lie a segment away.
    void NextRepeat(std::uint32_t channel);

    /// Puts the channel's current repeat on the left.
    void Restart(std::uint32_t channel);

private:
    void OnActiveChanged(std::uint32_t index, bool active);

    ProgressMaster& m_progress;
    Sweep m_width;
    float m_pan = 0.0f;
    std::array<bool, 2> m_onRight{}; ///< for each channel that pans
};

} // namespace DSP::Fractavo
