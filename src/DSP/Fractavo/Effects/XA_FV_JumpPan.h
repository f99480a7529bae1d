#pragma once

#include "DSP/Fractavo/Effects/Effect.h"

namespace DSP::Fractavo
{

/// Throws the repeats to the left and the right in turn, by a width that sweeps, around a centre.
class XA_FV_JumpPan final : public Effect<XA_FV_JumpPan>
{
public:
    XA_FV_JumpPan(const ElementImpl& parent, ProgressMaster& progress);

    void Process(float* buffer, std::uint32_t frames, std::uint32_t channel);

    /// Both channels change sides with the repeats of channel 0.
    void NextRepeat(std::uint32_t channel);

    /// Puts the current repeat on the left, for all channels.
    void Restart(std::uint32_t channel);

private:
    void OnActiveChanged(std::uint32_t index, bool active);

    ProgressMaster& m_progress;
    Sweep m_width;
    float m_pan = 0.0f;
    bool m_bOnRight = false;
};

} // namespace DSP::Fractavo
