#pragma once

#include "DSP/Fractavo/Effects/Effect.h"
#include "Util/Object/checked_value.h"

namespace DSP::Fractavo
{

/// The gate of every repeat: open for a share of it that sweeps, then a linear tail, then silence.
/// It runs whether active or not: switched off, it still softens the end of each repeat.
class XA_FV_MicroAmp final : public Effect<XA_FV_MicroAmp>
{
public:
    XA_FV_MicroAmp(const ElementImpl& parent, ProgressMaster& progress);

    /// `position` samples of the repeat lie before the segment, and `left` from its first sample to the repeat's end.
    /// The buffer begins `offset` samples into the engine's call, which may hold the ends of several repeats. Answers
    /// the progress of the segment that it gated by, for whatever else holds its settings for the segment to take up;
    /// none while it is off.
    checked_float Process(float* buffer, std::uint32_t frames, std::uint32_t channel, std::uint32_t position,
                          std::uint32_t left, std::uint32_t offset = 0);

    /// The gain of each sample of the engine's last call that was gated, at its place in that call, for the noise layer
    /// to follow. All 1 before the first.
    const double* GetStateField() const { return m_gateGains.data(); }

private:
    void Gate(float* buffer, std::uint32_t frames, float progress, std::int64_t position, std::int64_t length,
              double* gains);
    void Declick(float* buffer, std::uint32_t frames, std::int64_t left, std::int64_t length) const;

    ProgressMaster& m_progress;
    Sweep m_openShare;
    float m_tailShare = 0.0f;
    std::int64_t m_declickLength;
    std::array<double, kMaxEffectFrames> m_gateGains;
};

} // namespace DSP::Fractavo
