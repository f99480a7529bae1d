#pragma once

#include "DSP/Fractavo/Effects/Effect.h"

namespace DSP::Fractavo
{

/// Makes the noise pulse with the repeats of a stutter gesture, by an amount that sweeps.
class XA_FV_NoiseMicroAmp final : public Effect<XA_FV_NoiseMicroAmp>
{
public:
    XA_FV_NoiseMicroAmp(const ElementImpl& parent, ProgressMaster& progress);

    /// `gateGains` holds what the stutter gesture's gate did to each sample of the same segment.
    void Process(float* buffer, std::uint32_t frames, std::uint32_t channel, const double* gateGains);

private:
    ProgressMaster& m_progress;
    Sweep m_amount;
};

} // namespace DSP::Fractavo
