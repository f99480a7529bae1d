#include "DSP/Fractavo/Effects/XA_FV_Dry.h"

#include "DSP/Fractavo/Effects/SegmentRamp.h"

#include <utility>

namespace DSP::Fractavo
{

XA_FV_Dry::XA_FV_Dry(const ElementImpl& parent, ProgressMaster& progress)
    : Effect(parent, "Dry"), m_progress(progress), m_previousGains(GetNumChannels())
{
    SetNumParams(this, DryParam::FloatCount, DryParam::BoolCount, 0);
    AddSweep(m_level, {.names = {"Dry Start", "Dry End", "Dry Alpha"}, .range = {-20, 0}, .start = -10, .end = -20});
    AddSwitch(DryParam::Active, "Drying", Default::On);
    AddSwitch(DryParam::Lock, "Start/End Lock");
    ApplyParams();
    OnReset();
}

void XA_FV_Dry::Process(float* output, const float* dry, std::uint32_t frames, std::uint32_t channel)
{
    const auto gain = static_cast<float>(DbToLinear(m_level.LinearAt(m_progress.GetProgress(channel, frames).Value())));
    const float previous = std::exchange(m_previousGains[channel], gain);
    const SegmentRamp ramp(frames);
    for (std::uint32_t i = 0; i < frames; ++i)
        output[i] += ramp.Between(previous, gain, i) * dry[i];
}

void XA_FV_Dry::OnReset()
{
    for (std::uint32_t channel = 0; channel < m_previousGains.size(); ++channel)
        ResetChannel(channel);
}

void XA_FV_Dry::ResetChannel(std::uint32_t channel)
{
    if (channel < m_previousGains.size())
        m_previousGains[channel] = static_cast<float>(DbToLinear(m_level.start));
}

} // namespace DSP::Fractavo
