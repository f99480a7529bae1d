#include "DSP/Fractavo/Effects/XA_FV_Crusher.h"

#include <cmath>

namespace DSP::Fractavo
{

XA_FV_Crusher::XA_FV_Crusher(const ElementImpl& parent, ProgressMaster& progress)
    : Effect(parent, "Crusher"), m_progress(progress)
{
    SetNumParams(this, CrusherParam::FloatCount, CrusherParam::BoolCount, 0);
    AddSweep(m_bits,
             {.names = {"Crusher Start", "Crusher End", "Crusher Alpha"}, .range = {1, 16}, .start = 16, .end = 2});
    AddSwitch(CrusherParam::Active, "Crusher Active");
    AddSwitch(CrusherParam::Lock, "Crusher Start/End Lock");
    ApplyParams();
}

void XA_FV_Crusher::Process(float* buffer, std::uint32_t frames, std::uint32_t channel)
{
    const double bits = m_bits.LinearAt(m_progress.GetProgress(channel, 0).Value());
    const auto levelsPerSide = static_cast<float>(Truncate<std::uint32_t>(std::exp2(bits) / 2.0));
    if (levelsPerSide == 0.0f)
        return;

    for (std::uint32_t i = 0; i < frames; ++i)
        buffer[i] = std::floor(buffer[i] * levelsPerSide) / levelsPerSide;
}

} // namespace DSP::Fractavo
