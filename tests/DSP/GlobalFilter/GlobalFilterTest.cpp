#include "DSP/GlobalFilter/GlobalFilter.h"

#include "DSP/GlobalFilter/SetGlobalFilterStyleCommand.h"
#include "Support/Effects/EffectRig.h"

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

using Filter = DSP::GlobalFilter::GlobalFilter;

struct Knob : EffectRig
{
    void TurnTo(float position) { SetFloat(filter, GlobalFilterParam::Position, position); }

    /// Both channels get the input and must give the same output.
    Samples Play(Samples left, std::size_t block = 512)
    {
        Samples right = left;
        for (std::size_t at = 0; at < left.size(); at += block)
            filter.Process(static_cast<std::uint32_t>(std::min(block, left.size() - at)),
                           std::array{&left[at], &right[at]}.data());
        EXPECT_TRUE(left == right);
        return left;
    }

    Filter filter{parent};
};

TEST(GlobalFilter, PositionsAndFrequenciesConvertBothWays)
{
    const struct
    {
        Filter::Side side;
        float position, hz;
    } cases[] = {{Filter::Side::Lowpass, 0, 15},
                 {Filter::Side::Lowpass, 30.0f / 127, 547.72f},
                 {Filter::Side::Lowpass, 60.0f / 127, 20000},
                 {Filter::Side::Highpass, 67.0f / 127, 15},
                 {Filter::Side::Highpass, 1, 20000}};
    for (const auto& c : cases)
    {
        EXPECT_NEAR(Filter::PositionToFrequency(c.position) / c.hz, 1, 1e-5);
        EXPECT_NEAR(Filter::FrequencyToPosition(c.side, c.hz), c.position, 1e-6);
    }
    EXPECT_EQ(Filter::PositionToFrequency(0.5f), 20000);
    EXPECT_EQ(Filter::PositionToFrequency(0.51f), 15);
}

TEST(GlobalFilter, LeavesTheSignalAloneAroundTheMiddle)
{
    Knob knob;
    for (const float controller : {61.0f, 66.0f})
    {
        knob.TurnTo(controller / 127);
        EXPECT_EQ(knob.Play(WhiteNoise(2000)), WhiteNoise(2000));
    }
}

TEST(GlobalFilter, ResonatesAsItsStyleSays)
{
    const struct
    {
        Filter::Side side;
        std::uint32_t style;
        double gain;
    } cases[] = {{Filter::Side::Lowpass, GlobalFilterStyle::Aggressive, 10},
                 {Filter::Side::Highpass, GlobalFilterStyle::Aggressive, 11},
                 {Filter::Side::Lowpass, GlobalFilterStyle::Gentle, 2.5},
                 {Filter::Side::Highpass, GlobalFilterStyle::Gentle, 2.5},
                 {Filter::Side::Lowpass, 7, 10}};
    for (const auto& c : cases)
    {
        Knob knob;
        knob.filter.PostCommand(std::make_unique<DSP::GlobalFilter::SetGlobalFilterStyleCommand>(knob.filter, c.style));
        knob.TurnTo(Filter::FrequencyToPosition(c.side, 600));
        EXPECT_NEAR(SettledAmplitude(knob.Play(Sine(600))), c.gain, 0.01);
    }
}

TEST(GlobalFilter, TheKnobMovesAtAFixedRate)
{
    // The dead zone's edge lies 353 frames from the middle, so the fourth block of 100 is the first to be filtered.
    Knob knob;
    knob.TurnTo(0);
    const Samples in = WhiteNoise(400);
    EXPECT_EQ(std::ranges::mismatch(in, knob.Play(in, 100)).in1 - in.begin(), 301);
}

// What one region alone gives, with the settings that the filter has at that edge.
Samples PathAt(float position, const Samples& input)
{
    EffectRig rig;
    XA_FV_Lowpass lowpass(rig.parent);
    XA_FV_Highpass highpass(rig.parent);
    ResonantFilter& filter = position < Filter::kCentre ? static_cast<ResonantFilter&>(lowpass) : highpass;
    SetActive(filter, position != Filter::kCentre);
    SetFloat(filter, FilterParam::CutoffStart, Filter::PositionToFrequency(position));
    SetFloat(filter, FilterParam::QStart, 0.1f);
    return Through(filter, input);
}

TEST(GlobalFilter, EachCrossfadeFollowsItsLineAcrossBlocks)
{
    constexpr std::size_t kFade = 882;
    constexpr std::size_t kFirstBlock = 720; // long enough to carry the knob right across the dead zone
    const Samples input = WhiteNoise(1200);
    const float positions[] = {Filter::kLowerEdge, Filter::kCentre, Filter::kUpperEdge};

    for (const float from : positions)
    {
        for (const float to : positions)
        {
            Knob knob;
            knob.TurnTo(from);
            knob.Play(Samples(4096));
            knob.TurnTo(to);
            Samples out = knob.Play({input.begin(), input.begin() + kFirstBlock}, kFirstBlock);
            std::ranges::copy(knob.Play({input.begin() + kFirstBlock, input.end()}, 50), std::back_inserter(out));

            const Samples leaving = PathAt(from, input);
            const Samples arriving = PathAt(to, input);
            for (std::size_t i = 0; i < input.size(); ++i)
            {
                const float share = std::min(1.0f, static_cast<float>(i) / kFade);
                ASSERT_NEAR(out[i], std::lerp(leaving[i], arriving[i], share), 1e-5)
                    << from << " to " << to << " at " << i;
            }
        }
    }
}

TEST(GlobalFilter, AFilterThatComesBackRemembersNothing)
{
    Knob knob;
    knob.TurnTo(Filter::kUpperEdge);
    knob.Play(Samples(4096, 1.0f));
    knob.TurnTo(Filter::kCentre);
    knob.Play(Samples(4096, 1.0f));
    knob.TurnTo(Filter::kUpperEdge);
    EXPECT_EQ(Peak(knob.Play(Samples(4096))), 0);
}

} // namespace
