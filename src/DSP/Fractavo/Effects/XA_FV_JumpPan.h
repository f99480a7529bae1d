#pragma once

#include "DSP/Fractavo/Effects/Effect.h"

#include <vector>

namespace DSP::Fractavo
{

/// Throws the repeats to the left and the right in turn, by a width that sweeps, around a centre.
class XA_FV_JumpPan final : public Effect<XA_FV_JumpPan>
{
public:
    XA_FV_JumpPan(const ElementImpl& parent, ProgressMaster& progress);

    void Process(float* buffer, std::uint32_t frames, std::uint32_t channel);

    /// A channel changes sides at each of its repeats. The channels share their repeats' lengths, so they change
    /// together; each at its own sample, however far the engine has taken the other.
    void NextRepeat(std::uint32_t channel);

    /// Puts the channel's current repeat on the left.
    void Restart(std::uint32_t channel);

private:
    void OnActiveChanged(std::uint32_t index, bool active);

    ProgressMaster& m_progress;
    Sweep m_width;
    float m_pan = 0.0f;
    std::vector<bool> m_onRight;
};

} // namespace DSP::Fractavo
