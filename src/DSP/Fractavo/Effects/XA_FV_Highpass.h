#pragma once

#include "DSP/Fractavo/Effects/ResonantFilter.h"

namespace DSP::Fractavo
{

/// Passes what lies above a resonant cut-off.
class XA_FV_Highpass final : public ResonantFilter
{
public:
    XA_FV_Highpass(const ElementImpl& parent, ProgressMaster& progress) : ResonantFilter(parent, &progress, kVariant) {}

    /// Follows no gesture: the owner sets the Start values.
    explicit XA_FV_Highpass(const ElementImpl& parent) : ResonantFilter(parent, nullptr, kVariant) {}

private:
    static constexpr Variant kVariant = {
        .name = "Highpass",
        .shape = Biquad::Shape::Highpass,
        .cutoffNames = {"Highpass Cutoff Start", "Highpass Cutoff End", "Highpass Cutoff Alpha"},
        .qNames = {"Highpass Q Start", "Highpass Q End", "Highpass Q Alpha"},
        .switchNames = {"Highpass Active", "Highpass Cutoff Start/End Lock", "Highpass Resonance Start/End Lock"},
        .startCutoff = 600,
        .startQ = 6};
};

} // namespace DSP::Fractavo
