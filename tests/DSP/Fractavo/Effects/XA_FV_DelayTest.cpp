#include "DSP/Fractavo/Effects/XA_FV_Delay.h"

#include "Support/Effects/EffectRig.h"

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

struct Delay : testing::Test, EffectRig
{
    /// The samples from an impulse to its loudest echo, once the time has glided to its place.
    std::size_t EchoTime(std::uint32_t channel = 0, std::size_t longest = 50000)
    {
        Through(delay, Samples(64), channel);
        Samples out = Through(delay, Impulse(longest), channel);
        out[0] = 0;
        return PeakIndex(out);
    }

    XA_FV_Delay delay{parent, progress};
};

TEST_F(Delay, AnEighthEchoesAfter11026SamplesWithTheLeftBalanceAndFeedbackOnBothSides)
{
    SetFloat(delay, DelayParam::LeftFeedbackStart, 0.25f);
    SetFloat(delay, DelayParam::RightFeedbackStart, 1);
    SetFloat(delay, DelayParam::RightBalanceStart, 1);
    for (std::uint32_t channel : {0, 1})
    {
        Through(delay, Samples(64), channel);
        const Samples out = Through(delay, Impulse(23000), channel);
        EXPECT_FLOAT_EQ(out[0], 0.7f);
        EXPECT_FLOAT_EQ(out[11026], 0.3f);
        EXPECT_FLOAT_EQ(out[22052], 0.075f);
        EXPECT_EQ(std::ranges::count(out, 0.0f), 23000 - 3);
    }
}

TEST_F(Delay, EachSidesTimeSweepsGeometrically)
{
    SetChoice(delay, DelayParam::LeftTimeStart, DelayTime::Half);
    SetChoice(delay, DelayParam::RightTimeStart, DelayTime::QuarterTriplet);
    SetChoice(delay, DelayParam::RightTimeEnd, DelayTime::SixteenthTriplet);
    progress.value = 0.5f;
    EXPECT_EQ(EchoTime(0), 22051u);
    EXPECT_EQ(EchoTime(1), 7351u);
}

TEST_F(Delay, TakesUpANewTempoOnlyAtAReset)
{
    progress.tempo = 60;
    delay.OnTempoChanged(60);
    EXPECT_EQ(EchoTime(), 11026u);
    delay.Reset();
    EXPECT_EQ(EchoTime(), 22051u);

    progress.tempo = 1;
    delay.Reset();
    EXPECT_EQ(EchoTime(0, 120000), 117601u);
}

TEST_F(Delay, RingsOnAfterTheGestureWithItsLastSettingsUntilAReset)
{
    progress.value = 1.0f;
    Through(delay, Impulse(128, 64));
    progress.value = {};
    EXPECT_NEAR(Through(delay, Samples(23000))[22052 - 64], 0.5 * 0.85, 1e-6);
    delay.Reset();
    EXPECT_EQ(Peak(Through(delay, Samples(120000))), 0);
}

TEST_F(Delay, UnderManualProgressTheTimeGlidesNoFasterThanItsLimit)
{
    // At 1.323 samples of delay for each sample, the 11025 are reached after 8333.
    SetFloat(delay, DelayParam::LeftFeedbackStart, 0);
    SetFloat(delay, DelayParam::LeftBalanceStart, 1);
    Samples ramp = Counting(40000);
    for (float& sample : ramp)
        sample /= 4096;

    SetChoice(delay, DelayParam::LeftTimeStart, DelayTime::Note1024);
    Through(delay, Samples(ramp.begin(), ramp.begin() + 20000));
    SetChoice(delay, DelayParam::LeftTimeStart, DelayTime::Eighth);
    progress.overridden = true;
    const Samples out = Through(delay, Samples(ramp.begin() + 20000, ramp.end()));
    EXPECT_NEAR((out[5000] - out[1000]) * 4096, 4000 * (1 - 1.323), 3);
    EXPECT_NEAR(out[10000] * 4096, 30001 - 11026, 0.1);
}

// A gesture that starts again, after a stop or without one, takes the progress back to 0 at once; read through the
// echoes in one segment, the time's jump would be a burst of noise. It glides at the manual limit.
TEST_F(Delay, AfterTheProgressJumpsTheTimeGlidesNoFasterThanTheManualLimit)
{
    SetSweep(delay, DelayParam::LeftFeedbackStart, 0, 0);
    SetSweep(delay, DelayParam::LeftBalanceStart, 1, 1);
    SetChoice(delay, DelayParam::LeftTimeStart, DelayTime::Eighth);
    SetChoice(delay, DelayParam::LeftTimeEnd, DelayTime::Note1024);
    Samples ramp = Counting(60000);
    for (float& sample : ramp)
        sample /= 4096;
    const auto part = [&](std::size_t from, std::size_t to) { return Samples(ramp.begin() + from, ramp.begin() + to); };

    for (const bool stopped : {false, true})
    {
        delay.Reset();
        progress.value = 1.0f;
        std::size_t from = 20000;
        Through(delay, part(0, from));
        if (stopped)
        {
            progress.value = {};
            Through(delay, part(from, from + 64));
            from += 64;
        }
        progress.value = 0.0f;
        const Samples out = Through(delay, part(from, 60000));
        EXPECT_NEAR((out[5000] - out[1000]) * 4096, 4000 * (1 - 1.323), 3) << stopped;
        EXPECT_NEAR(out[10000] * 4096, static_cast<double>(from + 10001 - 11026), 0.1) << stopped;
    }

    // A cleared line has nothing to zip through: after a reset the time is at once where the progress puts it.
    progress.value = 1.0f;
    Through(delay, Samples(64));
    delay.Reset();
    progress.value = 0.0f;
    EXPECT_EQ(EchoTime(), 11026u);
}

// A gesture that starts again takes its progress back in one jump, and the balance and the feedback jump a little with
// it. Each glides there over a whole declick, as gently as the jump is small: a glide at the speed of a full crossfade
// would add that crossfade's slope to the one that the start brings.
TEST_F(Delay, ASmallJumpOfTheBalanceOrTheFeedbackGlidesOverAWholeDeclick)
{
    constexpr std::size_t kEighth = 11026, kBefore = 20 * kEighth; // long enough for the echoes to settle
    const float declick = 0.003f * parent.GetSampleRate();
    struct Jump
    {
        const char* what;
        std::uint32_t sweep;
        float start, end;       // from progress 0.25 back to 0, the balance jumps by 0.025 and the feedback by 0.0375
        std::size_t heardAfter; // the balance is heard at once, the feedback when the line gives back what it wrote
        float inputAfter;       // silence lays the balance bare: the echo of the steady input times its gain
        float change;           // of the output, over the glide
    };
    // The feedback of 0.4375 kept a line of 1 / (1 - 0.4375) over the steady input.
    const Jump jumps[] = {
        {"balance", DelayParam::LeftBalanceStart, 0.2f, 0.3f, 0, 0.0f, 0.025f},
        {"feedback", DelayParam::LeftFeedbackStart, 0.4f, 0.55f, kEighth, 1.0f, 0.0375f / (1.0f - 0.4375f)}};
    for (const Jump& jump : jumps)
    {
        delay.Reset();
        SetSweep(delay, DelayParam::LeftBalanceStart, 1, 1);
        SetSweep(delay, DelayParam::LeftFeedbackStart, 0, 0);
        SetSweep(delay, jump.sweep, jump.start, jump.end);
        progress.value = 0.25f;
        Through(delay, Samples(kBefore, 1.0f));
        progress.value = 0.0f;
        const Samples out = Through(delay, Samples(2 * kEighth, jump.inputAfter));

        const std::size_t from = jump.heardAfter, to = from + 2 * static_cast<std::size_t>(declick);
        float steepest = 0.0f;
        for (std::size_t i = from + 1; i < to; ++i)
            steepest = std::max(steepest, std::abs(out[i] - out[i - 1]));
        // The first steps of the glide may come just before `from`.
        EXPECT_NEAR(std::abs(out[to] - out[from]), jump.change, 2.0f * jump.change / declick) << jump.what;
        EXPECT_LE(steepest, 1.01f * jump.change / declick) << jump.what;
    }
}

TEST_F(Delay, TheBandpassFiltersWhatIsHeardButNotWhatIsFedBack)
{
    SetActive(delay.GetBandpass());
    const Samples first = Through(delay, Impulse(16000, 64));
    EXPECT_FLOAT_EQ(first[64], 0.7f);
    EXPECT_LT(first[64 + 11026], 0.01f);
    EXPECT_GT(first[64 + 11030], 0.0f);

    SetActive(delay.GetBandpass(), false);
    EXPECT_FLOAT_EQ(Through(delay, Samples(8000))[64 + 22052 - 16000], 0.15f);
}

TEST_F(Delay, EveryTimeChoiceIsAsLongAsItsNameSays)
{
    for (std::uint32_t time = 0; time < DelayTime::Count; ++time)
    {
        char name[16];
        delay.GetMetadata()->GetUIntParamValueName(DelayParam::RightTimeEnd, time, sizeof name, name);
        EXPECT_EQ(XA_FV_Delay::NoteValueToTimeIndex(NoteValue::FromString(name).Value()), time) << name;
    }
    SetChoice(delay, DelayParam::LeftTimeStart, 40);
    EXPECT_EQ(delay.GetUIntParam(DSP::ParamSide::Audio, DelayParam::LeftTimeStart), DelayTime::Note1024Triplet);
}

} // namespace
