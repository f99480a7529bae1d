#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseMicroAmp.h"

#include <cmath>

namespace DSP::Fractavo
{

XA_FV_NoiseMicroAmp::XA_FV_NoiseMicroAmp(const ElementImpl& parent, ProgressMaster& progress)
    : Effect(parent, "Noise MicroAmp"), m_progress(progress)
{
    SetNumParams(this, NoiseMicroAmpParam::FloatCount, NoiseMicroAmpParam::BoolCount, 0);
    AddSweep(m_amount,
             {.names = {"Noise MicroAmp Start", "Noise MicroAmp End", "Noise MicroAmp Alpha"}, .start = 1, .end = 1});
    AddSwitch(NoiseMicroAmpParam::Active, "Noise MicroAmp Active", Default::On);
    AddSwitch(NoiseMicroAmpParam::Lock, "Noise MicroAmp Start/End Lock");
    ApplyParams();
}

// A negative amount turns the gate inside out: the noise fills the gaps between the repeats. Which way it turns is
// chosen once for the segment, since the compiler vectorises no loop that chooses between floats.
void XA_FV_NoiseMicroAmp::Process(float* buffer, std::uint32_t frames, std::uint32_t channel, const double* gateGains)
{
    const auto amount = static_cast<float>(m_amount.LinearAt(m_progress.GetSegmentProgress(channel).Value()));
    const auto follow = [&](auto openness) {
        for (std::uint32_t i = 0; i < frames; ++i)
        {
            const float open = openness(static_cast<float>(gateGains[i]));
            buffer[i] = static_cast<float>(buffer[i] * (1.0 - (1.0 - open) * std::abs(amount)));
        }
    };
    if (amount < 0.0f)
        follow([](float gate) { return 1.0f - gate; });
    else
        follow([](float gate) { return gate; });
}

} // namespace DSP::Fractavo
