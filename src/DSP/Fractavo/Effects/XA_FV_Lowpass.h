#pragma once

#include "DSP/Fractavo/Effects/ResonantFilter.h"

namespace DSP::Fractavo
{

/// Passes what lies below a resonant cut-off.
class XA_FV_Lowpass final : public ResonantFilter
{
public:
    XA_FV_Lowpass(const ElementImpl& parent, ProgressMaster& progress) : ResonantFilter(parent, &progress, kVariant) {}

    /// Follows no gesture: the owner sets the Start values.
    explicit XA_FV_Lowpass(const ElementImpl& parent) : ResonantFilter(parent, nullptr, kVariant) {}

private:
    static constexpr Variant kVariant = {
        .name = "Lowpass",
        .shape = Biquad::Shape::Lowpass,
        .cutoffNames = {"Lowpass Cutoff Start", "Lowpass Cutoff End", "Lowpass Cutoff Alpha"},
        .qNames = {"Lowpass Q Start", "Lowpass Q End", "Lowpass Q Alpha"},
        .switchNames = {"Lowpass Active", "Lowpass Cutoff Start/End Lock", "Lowpass Resonance Start/End Lock"},
        .startCutoff = 800,
        .startQ = 12};
};

} // namespace DSP::Fractavo
