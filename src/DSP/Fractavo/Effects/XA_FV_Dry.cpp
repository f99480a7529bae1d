/*
 * Adds the dry input to the output under a gain taken from a dB sweep once a segment. Each channel
 * has its own glide: the call that begins a segment sets its target, and later calls carry on from
 * the place reached, so a channel's frames must come in order.
 */
#include "DSP/Fractavo/Effects/XA_FV_Dry.h"

#include "DSP/Fractavo/Effects/SegmentRamp.h"

#include <utility>

namespace DSP::Fractavo
{

XA_FV_Dry::XA_FV_Dry(const ElementImpl& parent, ProgressMaster& progress)
    : Effect(parent, "Dry"), m_progress(progress), m_gains(GetNumChannels())
{
    SetNumParams(this, DryParam::FloatCount, DryParam::BoolCount, 0);
    AddSweep(m_level, {.names = {"Dry Start", "Dry End", "Dry Alpha"}, .range = {-20, 0}, .start = -10, .end = -20});
    AddSwitch(DryParam::Active, "Drying", Default::On);
    AddSwitch(DryParam::Lock, "Start/End Lock");
    ApplyParams();
    // Has to follow ApplyParams, because the glides set out from the level's start value.
    OnReset();
}

void XA_FV_Dry::Process(float* output, const float* dry, std::uint32_t frames, std::uint32_t channel)
{
    SegmentGlide& glide = m_gains[channel];
    const SegmentPlace place = m_progress.GetSegmentPlace(channel);
    if (place.Begins())
    {
        const std::uint32_t length = place.LengthWith(frames);
        glide.Begin(length,
                    static_cast<float>(DbToLinear(m_level.LinearAt(m_progress.GetProgress(channel, length).Value()))));
    }
    const SegmentRamp ramp = glide.Ramp();
    const float from = glide.From(), to = glide.To();
    const auto done = static_cast<std::int32_t>(place.done);
    // Places count from the segment's start, not the buffer's: after a first call of 64 frames,
    // the next begins at place 64 of the same ramp.
    for (std::uint32_t i = 0; i < frames; ++i)
        output[i] += ramp.Between(from, to, done + static_cast<std::int32_t>(i)) * dry[i];
    glide.Reach(place.done + frames);
}

void XA_FV_Dry::OnReset()
{
    for (std::uint32_t channel = 0; channel < m_gains.size(); ++channel)
        ResetChannel(channel);
}

void XA_FV_Dry::ResetChannel(std::uint32_t channel)
{
    if (channel < m_gains.size())
        m_gains[channel] = SegmentGlide(static_cast<float>(DbToLinear(m_level.start)));
}

} // namespace DSP::Fractavo
