/*
 * Sets up the general lo-fi with parameter names of its own, a start rate of 100 and an end rate
 * of 10000, and adds no processing to it.
 */
#pragma once

#include "DSP/Fractavo/Effects/XA_FV_Lofi.h"

namespace DSP::Fractavo
{

/// The lo-fi of the noise layer.
class XA_FV_NoiseLofi final : public XA_FV_Lofi
{
public:
    XA_FV_NoiseLofi(const ElementImpl& parent, ProgressMaster& progress)
        : XA_FV_Lofi(parent, progress,
                     {.name = "Noise Lofi",
                      .activeName = "Noise Lofi Active",
                      .lockName = "Noise Lofi Start/End Lock",
                      .startRate = 100,
                      .endRate = 10000})
    {}
};

} // namespace DSP::Fractavo
