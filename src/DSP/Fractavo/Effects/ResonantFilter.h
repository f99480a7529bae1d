#pragma once

#include "DSP/Fractavo/Effects/Biquad.h"
#include "DSP/Fractavo/Effects/Effect.h"

#include <array>
#include <cstdint>
#include <vector>

namespace DSP::Fractavo
{

inline constexpr ParamRange<float> kCutoffRange = {15.0f, 20000.0f};

/// What the low-pass and the high-pass share: a cut-off and a Q that both sweep geometrically.
/// Without a progress to follow, the filter stays at its Start values. Every flip of its switch resets it.
class ResonantFilter : public Effect<ResonantFilter>
{
public:
    /// Does nothing while the filter is off. Takes any number of frames.
    void Process(float* buffer, std::uint32_t frames, std::uint32_t channel);

    /// As Reset, for one channel alone: the others play on undisturbed.
    void ResetChannel(std::uint32_t channel);

protected:
    struct Variant
    {
        const char* name;
        Biquad::Shape shape;
        std::array<const char*, SweepParam::FloatCount> cutoffNames;
        std::array<const char*, SweepParam::FloatCount> qNames;
        std::array<const char*, FilterParam::BoolCount> switchNames;
        float startCutoff;
        float startQ;
    };

    ResonantFilter(const ElementImpl& parent, ProgressMaster* progress, const Variant& variant);

private:
    void OnReset() override;
    void OnActiveChanged(std::uint32_t index, bool active);
    Biquad::Settings SettingsAt(std::uint32_t channel, std::uint32_t offset) const;

    ProgressMaster* m_pProgress;
    Sweep m_cutoff;
    Sweep m_q;
    mutable LogInterpolation m_qLogarithm;   ///< of m_q kept away from zero; it keeps its logarithm between segments
    mutable AlphaBend m_cutoffBend, m_qBend; ///< a filter's curves change with each segment, their alphas seldom
    mutable SweepsAtProgress<Biquad::Settings> m_recent; ///< what SettingsAt gave last
    Biquad::Designs m_designs;
    std::vector<Biquad> m_biquads;
};

} // namespace DSP::Fractavo
