#pragma once

#include "DSP/Fractavo/Effects/XA_FV_Highpass.h"
#include "DSP/Fractavo/Effects/XA_FV_Lowpass.h"
#include "DSP/GlobalFilter/PiecewiseInterpolator.h"

#include <array>
#include <vector>

namespace DSP::GlobalFilter
{

/// One knob over the whole output: a low-pass that closes to the left of the middle, a high-pass that closes to the
/// right, and no filter at all around the middle. The knob's moves are slowed, and changes of filter are crossfaded.
class GlobalFilter final : public ElementDispatcher<GlobalFilter>
{
public:
    enum class Side
    {
        Lowpass,
        Highpass
    };

    static constexpr float kCentre = 0.5f;

    /// No filter runs strictly between these two, which on a MIDI controller leaves the values 61 to 66.
    static constexpr float kLowerEdge = 60.0f / 127.0f;
    static constexpr float kUpperEdge = 67.0f / 127.0f;

    explicit GlobalFilter(const ElementImpl& parent);

    /// Takes a Fractavo::GlobalFilterStyle; any other number means the first. Audio thread.
    void SetStyle(std::uint32_t style);

    /// Around the middle it gives the open cut-off of the nearer side. Any thread.
    static float PositionToFrequency(float position);

    /// A frequency outside the filters' range gives a position outside that side's. Any thread.
    static float FrequencyToPosition(Side side, float frequency);

private:
    /// In the order in which they lie on the knob.
    enum class Region
    {
        Low,
        Dead,
        High
    };

    /// The resonance at each cut-off, by style.
    using ResonanceTables = std::array<Fractavo::PiecewiseInterpolator, Fractavo::GlobalFilterStyle::Count>;

    static Region RegionOf(float position);

    void ProcessBlock(std::uint32_t frames, float** channels) override;
    void FollowKnob(std::uint32_t frames);
    void UpdateFilters(float position);
    bool IsHeard(Region region) const;
    void Filter(Region region, float* buffer, std::uint32_t frames, std::uint32_t channel);
    void Crossfade(float* buffer, std::uint32_t frames, std::uint32_t channel);

    Fractavo::XA_FV_Lowpass m_lowpass;
    Fractavo::XA_FV_Highpass m_highpass;
    ResonanceTables m_lowpassResonance;
    ResonanceTables m_highpassResonance;
    std::uint32_t m_style = Fractavo::GlobalFilterStyle::Aggressive;

    float m_targetPosition = kCentre;
    float m_currentPosition = kCentre;
    Region m_region = Region::Dead;
    Region m_fadingRegion = Region::Dead;
    std::uint32_t m_fadeLength;
    std::uint32_t m_fadeFramesLeft = 0;
    std::vector<float> m_scratch;
};

} // namespace DSP::GlobalFilter
