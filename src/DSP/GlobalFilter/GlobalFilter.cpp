/*
 * Turns one knob position into a low-pass or high-pass sweep over blocks of audio. For a block,
 * the current position first moves towards the target, then the region it falls in decides which
 * filter is retuned and whether a crossfade starts, and only then are the channels rendered.
 * Position, region and fade count are shared by the channels of a block, so they change before or
 * after the channel loop and not inside it.
 */
#include "DSP/GlobalFilter/GlobalFilter.h"

#include "DSP/GlobalFilter/FiniteLog.h"

#include <cmath>
#include <utility>

namespace DSP::GlobalFilter
{

using namespace Fractavo;

namespace
{

// The limit goes by frames and not by seconds: 128 frames allow a move of 0.01, and a move of 1
// takes 12800 frames, about 0.27 s at 48 kHz.
constexpr float kMaxMovePerFrame = 7.8125e-05f;
constexpr float kFadeSeconds = 0.02f;

// Cut-off in Hz, and Q.
using Point = PiecewiseInterpolator::Point;
constexpr Point kAggressiveLowpass[] = {{15, 0.1f},   {30, 1},      {60, 3},       {200, 6},
                                        {300, 8},     {600, 10},    {1000, 7},     {3000, 2},
                                        {5000, 1.5f}, {8000, 0.5f}, {15000, 0.1f}, {20000, 0.1f}};
constexpr Point kAggressiveHighpass[] = {{15, 0.1f},   {30, 1},      {60, 4},       {200, 8},
                                         {300, 10},    {600, 11},    {1000, 9},     {3000, 2},
                                         {5000, 1.5f}, {8000, 0.5f}, {15000, 0.1f}, {20000, 0.1f}};
constexpr Point kGentle[] = {{15, 0.1f},   {30, 0.4f}, {60, 0.8f}, {200, 1.8f},   {600, 2.5f},  {1000, 2.5f},
                             {3000, 2.5f}, {5000, 2},  {8000, 1},  {15000, 0.1f}, {20000, 0.1f}};

PiecewiseInterpolator Resonance(std::span<const Point> points)
{
    return PiecewiseInterpolator(PiecewiseInterpolator::Scale::Logarithmic, points);
}

/// The stretch of the knob over which a side's cut-off rises through its whole range.
ParamRange<float> SpanOf(GlobalFilter::Side side)
{
    if (side == GlobalFilter::Side::Lowpass)
        return {kUnitRange.minimum, GlobalFilter::kLowerEdge};
    return {GlobalFilter::kUpperEdge, kUnitRange.maximum};
}

float CutoffDecades()
{
    return FiniteLog10(kCutoffRange.maximum) - FiniteLog10(kCutoffRange.minimum);
}

void Tune(ResonantFilter& filter, float position, const PiecewiseInterpolator& resonance)
{
    // Rounding in the power of ten can land just beyond the range, hence the clamp before the
    // filter and the resonance table see the value.
    const float cutoff =
        std::clamp(GlobalFilter::PositionToFrequency(position), kCutoffRange.minimum, kCutoffRange.maximum);
    filter.SetFloatParam(ParamSide::Audio, FilterParam::CutoffStart, cutoff);
    filter.SetFloatParam(ParamSide::Audio, FilterParam::QStart, resonance.Evaluate(cutoff).Value());
}

} // namespace

// At 48 kHz the fade lasts 960 frames. The scratch buffer holds one channel of the largest block,
// so ProcessBlock must not be given a longer one.
GlobalFilter::GlobalFilter(const ElementImpl& parent)
    : ElementDispatcher(parent, "GlobalFilter"),
      m_lowpass(parent),
      m_highpass(parent),
      m_lowpassResonance{Resonance(kAggressiveLowpass), Resonance(kGentle)},
      m_highpassResonance{Resonance(kAggressiveHighpass), Resonance(kGentle)},
      m_fadeLength(Truncate<std::uint32_t>(std::round(GetSampleRate() * kFadeSeconds))),
      m_scratch(MaxBlockSize())
{
    // Both filters start fully open at their own edge of the dead region, the low-pass at the top
    // of the cut-off range and the high-pass at the bottom.
    Tune(m_lowpass, kLowerEdge, m_lowpassResonance[m_style]);
    Tune(m_highpass, kUpperEdge, m_highpassResonance[m_style]);
    AddChild(m_highpass);
    AddChild(m_lowpass);

    SetNumParams(this, GlobalFilterParam::FloatCount, 0, 0);
    // The parameter is bound to the target and not to the current position, so a jump of the knob
    // reaches the filters only through FollowKnob.
    AddFloatParam({.index = GlobalFilterParam::Position,
                   .name = "Position",
                   .range = kUnitRange,
                   .defaultValue = kCentre,
                   .member = &m_targetPosition});
    ApplyParams();
}

void GlobalFilter::SetStyle(std::uint32_t style)
{
    // The style indexes both resonance arrays unchecked, so it has to be in range here.
    // UpdateFilters picks up the new curve with the next block that has a filter in use.
    m_style = style < GlobalFilterStyle::Count ? style : std::uint32_t{GlobalFilterStyle::Aggressive};
}

float GlobalFilter::PositionToFrequency(float position)
{
    const Region region = RegionOf(position);
    if (region == Region::Dead)
        return position <= kCentre ? kCutoffRange.maximum : kCutoffRange.minimum;

    const auto [from, to] = SpanOf(region == Region::Low ? Side::Lowpass : Side::Highpass);
    // The cut-off moves evenly in decades, so halfway along a span it is the geometric mean of the
    // two ends of the range.
    return std::pow(10.0f, FiniteLog10(kCutoffRange.minimum) + CutoffDecades() * (position - from) / (to - from));
}

float GlobalFilter::FrequencyToPosition(Side side, float frequency)
{
    const auto [from, to] = SpanOf(side);
    // The inverse of PositionToFrequency within a side's span. For 0 Hz, FiniteLog10 keeps the
    // result finite, though far below the knob's range.
    return from + (to - from) * ((FiniteLog10(frequency) - FiniteLog10(kCutoffRange.minimum)) / CutoffDecades());
}

GlobalFilter::Region GlobalFilter::RegionOf(float position)
{
    if (position <= kLowerEdge)
        return Region::Low;
    return position >= kUpperEdge ? Region::High : Region::Dead;
}

void GlobalFilter::ProcessBlock(std::uint32_t frames, float** channels)
{
    FollowKnob(frames);
    UpdateFilters(m_currentPosition);

    for (std::uint32_t channel = 0; channel < GetNumChannels(); ++channel)
    {
        if (m_fadeFramesLeft > 0)
            Crossfade(channels[channel], frames, channel);
        else
            Filter(m_region, channels[channel], frames, channel);
    }
    // Counted down only after the loop, because the channels must all start from the same point of
    // the fade. The minimum keeps the unsigned count from wrapping below zero.
    m_fadeFramesLeft -= std::min(m_fadeFramesLeft, frames);
}

void GlobalFilter::FollowKnob(std::uint32_t frames)
{
    // A block of 512 frames allows a step of 0.04, so a jump from 0.5 to 0 is spread over 13
    // blocks. The last step lands exactly on the target instead of swinging around it.
    const float step = static_cast<float>(frames) * kMaxMovePerFrame;
    const float distance = m_targetPosition - m_currentPosition;
    m_currentPosition =
        step < std::abs(distance) ? m_currentPosition + std::copysign(step, distance) : m_targetPosition;
}

// A filter that is fading out keeps the settings that it had when the knob left its region.
void GlobalFilter::UpdateFilters(float position)
{
    const Region region = RegionOf(position);
    if (region != m_region)
    {
        // The region just left becomes the fading one, and the fade starts at full length even if
        // another was still running.
        m_fadingRegion = std::exchange(m_region, region);
        m_fadeFramesLeft = m_fadeLength;
    }

    if (region == Region::Low)
        Tune(m_lowpass, position, m_lowpassResonance[m_style]);
    else if (region == Region::High)
        Tune(m_highpass, position, m_highpassResonance[m_style]);

    // Switching a filter resets it, so none comes back ringing with the music of its last use.
    m_lowpass.SetBoolParam(ParamSide::Audio, FilterParam::Active, IsHeard(Region::Low));
    m_highpass.SetBoolParam(ParamSide::Audio, FilterParam::Active, IsHeard(Region::High));
}

bool GlobalFilter::IsHeard(Region region) const
{
    // The fading filter has to stay active until its fade has run out, or its share of the mix
    // would be cut off at once.
    return region == m_region || (region == m_fadingRegion && m_fadeFramesLeft > 0);
}

void GlobalFilter::Filter(Region region, float* buffer, std::uint32_t frames, std::uint32_t channel)
{
    // The dead region leaves the buffer as it is, so fading to or from it mixes with the dry
    // signal.
    if (region == Region::Low)
        m_lowpass.Process(buffer, frames, channel);
    else if (region == Region::High)
        m_highpass.Process(buffer, frames, channel);
}

// The lower of the two regions is rendered into the scratch buffer, and the upper in place.
void GlobalFilter::Crossfade(float* buffer, std::uint32_t frames, std::uint32_t channel)
{
    // The copy must come first, since rendering in place overwrites the input that both regions
    // need. While a fade runs the two regions differ, so neither filter processes the same channel
    // twice in a block.
    std::copy_n(buffer, frames, m_scratch.begin());
    Filter(std::min(m_region, m_fadingRegion), m_scratch.data(), frames, channel);
    Filter(std::max(m_region, m_fadingRegion), buffer, frames, channel);

    const bool rising = m_fadingRegion < m_region;
    for (std::uint32_t i = 0; i < frames; ++i)
    {
        // A fade may end inside the block: with 100 frames left, the weight reaches 0 at frame 100
        // and the rest is the new region alone.
        const std::uint32_t left = m_fadeFramesLeft - std::min(m_fadeFramesLeft, i);
        const float fadingWeight = static_cast<float>(left) / static_cast<float>(m_fadeLength);
        // Going from Low to Dead, the lower region is the one fading, and its weight falls from 1.
        // Going from Dead to Low it is the new one, and its weight rises from 0.
        const float lowerWeight = rising ? fadingWeight : 1.0f - fadingWeight;
        buffer[i] = buffer[i] * (1.0f - lowerWeight) + m_scratch[i] * lowerWeight;
    }
}

} // namespace DSP::GlobalFilter
