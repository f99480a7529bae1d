#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseMicroAmp.h"

#include "Util/System/Contract.h"

#include <algorithm>
#include <cmath>

namespace DSP::Fractavo
{

namespace
{

constexpr float kDeclickSeconds = 0.003f;

} // namespace

XA_FV_NoiseMicroAmp::XA_FV_NoiseMicroAmp(const ElementImpl& parent, ProgressMaster& progress)
    : Effect(parent, "Noise MicroAmp"),
      m_progress(progress),
      m_mostStep(1.0 / std::max(1.0, std::trunc(GetSampleRate() * kDeclickSeconds) - 1.0))
{
    SetNumParams(this, NoiseMicroAmpParam::FloatCount, NoiseMicroAmpParam::BoolCount, 0);
    AddSweep(m_amount,
             {.names = {"Noise MicroAmp Start", "Noise MicroAmp End", "Noise MicroAmp Alpha"}, .start = 1, .end = 1});
    AddSwitch(NoiseMicroAmpParam::Active, "Noise MicroAmp Active", Default::On);
    AddSwitch(NoiseMicroAmpParam::Lock, "Noise MicroAmp Start/End Lock");
    ApplyParams();
}

// A negative amount turns the gate inside out: the noise fills the gaps between the repeats.
void XA_FV_NoiseMicroAmp::Process(float* buffer, std::uint32_t frames, std::uint32_t channel, const double* gateGains)
{
    if (!FRACTAVO_HOLDS(channel < kChannels))
        return;
    const auto amount = static_cast<float>(m_amount.LinearAt(m_progress.GetSegmentProgress(channel).Value()));
    for (std::uint32_t i = 0; i < frames; ++i)
    {
        const auto gate = static_cast<float>(gateGains[i]);
        const float open = amount < 0.0f ? 1.0f - gate : gate;
        buffer[i] = static_cast<float>(buffer[i] * Glide(channel, 1.0 - (1.0 - open) * std::abs(amount)));
    }
}

void XA_FV_NoiseMicroAmp::Release(float* buffer, std::uint32_t frames, std::uint32_t channel)
{
    if (!FRACTAVO_HOLDS(channel < kChannels))
        return;
    for (std::uint32_t i = 0; i < frames && m_gains[channel] < 1.0; ++i)
        buffer[i] = static_cast<float>(buffer[i] * Glide(channel, 1.0));
}

// The gate's own slopes, its tail among them, are left as they are: only a jump is drawn out.
double XA_FV_NoiseMicroAmp::Glide(std::uint32_t channel, double target)
{
    double& gain = m_gains[channel];
    gain = std::abs(target - gain) <= m_mostStep ? target : gain + std::clamp(target - gain, -m_mostStep, m_mostStep);
    return gain;
}

} // namespace DSP::Fractavo
