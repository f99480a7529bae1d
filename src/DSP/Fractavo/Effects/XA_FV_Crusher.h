#pragma once

#include "DSP/Fractavo/Effects/Effect.h"

namespace DSP::Fractavo
{

/// Rounds every sample down to a bit depth that sweeps, through fractions of a bit too.
class XA_FV_Crusher final : public Effect<XA_FV_Crusher>
{
public:
    XA_FV_Crusher(const ElementImpl& parent, ProgressMaster& progress);

    void Process(float* buffer, std::uint32_t frames, std::uint32_t channel);

private:
    ProgressMaster& m_progress;
    Sweep m_bits;
};

} // namespace DSP::Fractavo
