#include "DSP/Fractavo/Effects/Noise/XA_FV_Noise.h"

#include "DSP/Fractavo/Effects/Noise/NoiseTableNames.h"
#include "DSP/Fractavo/Gesture/EventQueue.h"
#include "Support/Common/HeapCallCounter.h"
#include "Support/Effects/EffectRig.h"
#include "Support/Effects/SoundFile.h"

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

constexpr std::size_t kFade = 5292;
constexpr std::size_t kDeclick = 132;
constexpr std::size_t kEighth = 11025;
constexpr std::size_t kBar = 88200;
constexpr std::size_t kSoundFrames = 20000;
constexpr std::uint32_t kNote = 60;

/// A mono engine at 120 BPM. The first loop and the first hit are constants that play at a level of 1.
struct Noise : testing::Test, NoiseHost
{
    Noise() { SetSweep(noise, NoiseParam::LevelStart, 0, 0); }

    static const DSP::ElementImpl& WithSounds(const DSP::ElementImpl& parent)
    {
        for (const std::uint32_t table : {NoiseTable::Compress, NoiseTable::HissCrash})
        {
            const std::string name = kNoiseTableNames[table];
            WriteSound(std::getenv("XDG_DATA_HOME") + ("/Qvortex/Fractavo/Noise/" + name + ".wav"),
                       Samples(2 * kSoundFrames, 1 / 0.7f));
        }
        return parent;
    }

    GestureEvent* ScheduleEvent(const GestureEvent& event) override { return queue.Insert(event); }
    void TriggerSlot(std::uint32_t slot) override { triggered = slot; }
    double GetSongPosition(std::uint32_t) const override { return position; }
    bool IsGesturing(std::uint32_t) const override { return stuttering; }
    bool GetMicroValue() const override { return gating; }
    const double* GetMicroAmpStateField() const override { return gateGains.data(); }

    void Press() { noise.NoteEvent({.on = true, .note = kNote}); }
    void Release(std::uint32_t note = kNote) { noise.NoteEvent({.on = false, .note = note}); }

    void StartNow()
    {
        GestureEvent start = {.type = GestureEvent::Type::NoiseStartStop, .action = GestureEvent::Action::Start};
        noise.ApplyEvent(&start);
    }

    void PlayInto(std::span<float> out)
    {
        for (float& sample : out)
        {
            while (GestureEvent* event = queue.NextDue(position, 120, 0.5))
                noise.ApplyEvent(event);
            noise.Process(&sample, 1, 0);
            queue.Advance(1);
            ++position;
        }
    }

    Samples Play(std::size_t frames)
    {
        Samples out(frames);
        PlayInto(out);
        return out;
    }

    EffectRig rig{44100, DSP::kMonoLayout};
    EventQueue queue{44100, 0};
    double position = 0;
    std::uint32_t triggered = 0;
    bool stuttering = false;
    bool gating = false;
    std::vector<double> gateGains = std::vector(32, 0.25);
    XA_FV_Noise noise{WithSounds(rig.parent), *this};
};

TEST_F(Noise, FadesInFromTheGridLineAndOutFromTheBarLine)
{
    position = 100;
    Press();
    EXPECT_EQ(Peak(Play(kEighth - 100)), 0);
    EXPECT_FALSE(noise.GetProgress(0, 0).IsValid());

    const Samples sound = Play(kBar - kEighth);
    EXPECT_EQ(triggered, kNote);
    for (std::size_t i = 0; i < sound.size(); ++i)
        ASSERT_NEAR(sound[i], std::min(1.0, 1.0 * i / kFade), 1e-6) << i;

    const Samples release = Play(kFade);
    for (std::size_t i = 0; i < kFade; ++i)
        ASSERT_NEAR(release[i], 1 - 1.0 * i / kFade, 1e-6) << i;
    EXPECT_FALSE(noise.IsPlaying(0));
}

TEST_F(Noise, LastsUntilTheChosenBeatThatLiesFarEnoughAhead)
{
    const struct
    {
        double position;
        std::uint32_t beat, measure;
        double length;
    } cases[] = {
        {30000, 0, EndMeasure::Next, 58200},
        {30000, 2, EndMeasure::Next, 14100},
        {30000, 2, EndMeasure::PlusOne, 14100 + kBar},
        {0, 0, EndMeasure::Next, kBar},
        {22000, 1, EndMeasure::Next, 50 + kBar},
        {kBar - 0.25, 0, EndMeasure::Next, 0.25 + kBar},
        {1e9 * kBar + 30000, 0, EndMeasure::Next, 58200},
        {-80000, 1, EndMeasure::Next, 13850},
    };
    for (const auto& c : cases)
    {
        position = c.position;
        SetChoice(noise, NoiseParam::EndBeat, c.beat);
        SetChoice(noise, NoiseParam::EndMeasure, c.measure);
        StartNow();
        EXPECT_DOUBLE_EQ(queue.NextDue(position, 120, 1e7)->length, c.length) << c.position;
    }
}

TEST_F(Noise, EachReleaseModeBeginsTheFadeAtItsOwnMoment)
{
    const std::pair<std::uint32_t, std::size_t> cases[] = {
        {NoiseReleaseMode::Instant, 8000}, {NoiseReleaseMode::OnGrid, kEighth}, {NoiseReleaseMode::FullGesture, kBar}};
    for (const auto& [mode, fadeStart] : cases)
    {
        position = 0;
        SetChoice(noise, NoiseParam::ReleaseMode, mode);
        Press();
        Play(4000);
        Release(kNote + 1);
        Play(4000);
        Release();
        EXPECT_NEAR(Play(fadeStart + kFade - 8000)[fadeStart + kFade / 2 - 8000], 0.5, 1e-6) << mode;
    }
}

TEST_F(Noise, ANoteReleasedBeforeItsGridLineNeverSounds)
{
    position = 100;
    Press();
    Release();
    EXPECT_EQ(Peak(Play(2 * kEighth)), 0);
}

TEST_F(Noise, LevelFollowsTheProgressAndBothFreezeInTheRelease)
{
    SetSweep(noise, NoiseParam::LevelStart, -20, 0);
    Press();
    EXPECT_NEAR(Play(kBar / 2 + 1).back(), 0.316228, 1e-5);
    noise.PostStopEvent(0);
    EXPECT_NEAR(Play(kFade / 2 + 1).back(), 0.316228 / 2, 1e-5);

    // Where the release came, one sample past the middle, whatever was asked in between.
    const checked_float frozen = noise.GetProgress(0, 0);
    ASSERT_TRUE(frozen.IsValid());
    EXPECT_FLOAT_EQ(frozen.Value(), 0.5f + 1.0f / static_cast<float>(kBar));
    EXPECT_EQ(noise.GetProgress(0, 1000), frozen);
}

TEST_F(Noise, AHitPlaysOnceAtItsPitchAndAgainFromTheTop)
{
    SetChoice(noise, NoiseParam::Table, NoiseTable::HissCrash);
    SetSweep(noise, NoiseParam::PitchStart, 1200, 1200);
    for (const bool pitched : {false, true})
    {
        noise.SetBoolParam(DSP::ParamSide::Audio, NoiseParam::PitchActive, pitched);
        StartNow();
        const Samples out = Play(kSoundFrames + 100);
        const std::size_t end = pitched ? kSoundFrames / 2 : kSoundFrames;
        EXPECT_NEAR(out[end - 2], 1, 1e-6);
        EXPECT_EQ(Peak(std::span(out).subspan(end)), 0);
        EXPECT_TRUE(noise.IsPlaying(0));
    }
}

// Struck again while it sounds, a generator fades its new sound in under the one that plays, which goes on at the level
// that its fades and its sweep had reached and fades out: the output goes from where it was to where the new sweep
// begins, and falls below neither. Both sounds here are the same constant, so they add as amplitudes.
TEST_F(Noise, AStartWhileItSoundsCarriesOnFromItsLevel)
{
    SetSweep(noise, NoiseParam::LevelStart, -20, 0);
    const struct
    {
        const char* when;
        std::size_t played;
        bool released;
    } cases[] = {{"faded in, near the top of its sweep", kBar - 100, false},
                 {"still fading in", kFade / 4, false},
                 {"fading out", kBar / 2, true}};
    for (const auto& c : cases)
    {
        position = 0;
        StartNow();
        Play(c.played);
        if (c.released)
        {
            noise.PostStopEvent(0);
            Play(kFade / 2);
        }
        const float before = Play(1)[0];
        StartNow();
        const Samples after = Play(kFade + 1);
        const double level = DbToLinear(-20.0 + 20.0 * noise.GetProgress(0, 0).Value());
        EXPECT_NEAR(after[0], before, 1e-3) << c.when;
        EXPECT_NEAR(after.back(), level, 1e-3) << c.when;
        EXPECT_GE(*std::ranges::min_element(after), std::min<double>(before, level) - 1e-3) << c.when;

        noise.ClearChannel(0);
    }
}

// What the band-pass and the delay remember of the sound goes on under the new one: cleared, the filter would start
// again from a step of the constant sound, and the echoes would drop out at once. Until the new sound has risen
// halfway, the output follows the old one, which holds still here, to within the slow rise of the sum.
TEST_F(Noise, StruckAgainItsFilterAndEchoesRingOn)
{
    const struct
    {
        const char* effect;
        DSP::Element& element;
    } cases[] = {{"band-pass", noise.GetBandpass()}, {"delay", noise.GetDelay()}};
    SetSweep(noise.GetBandpass(), BandpassParam::LeftCutoffStart, 1000, 1000);
    SetSweep(noise.GetDelay(), DelayParam::LeftBalanceStart, 0.5f, 0.5f);
    for (const auto& c : cases)
    {
        SetActive(c.element);
        position = 0;
        StartNow();
        // Struck between two echoes, the next of which comes an eighth after the last.
        Play(3 * kEighth + 100);
        const float before = Play(1)[0];
        StartNow();
        const Samples after = Play(kFade / 2);
        EXPECT_NEAR(after[0], before, 1e-3) << c.effect;
        float steepest = 0.0f;
        for (std::size_t i = 1; i < after.size(); ++i)
            steepest = std::max(steepest, std::abs(after[i] - after[i - 1]));
        EXPECT_LT(steepest, 1e-3) << c.effect;

        SetActive(c.element, false);
        noise.ClearChannel(0);
        noise.Reset();
    }
}

TEST_F(Noise, PulsesOnlyWithAStutterGestureThatIsGated)
{
    Press();
    Play(kFade);
    for (const bool isStuttering : {false, true})
    {
        for (const bool isGating : {false, true})
        {
            stuttering = isStuttering;
            gating = isGating;
            // Where the gate opens or shuts at once, the noise glides there in a declick of 3 ms.
            EXPECT_NEAR(Play(kDeclick).back(), stuttering && gating ? 0.25 : 1, 1e-6);
        }
    }
}

// Where a sound ends inside a segment, its gate moves on to the end of the segment, in one call or in two that the
// host's block cut it into; the next sound's gate glides on from there, and sounds the same either way.
TEST_F(Noise, TheNextSoundsGateGlidesOnFromTheEndOfTheSegmentWhereTheSoundEnded)
{
    constexpr std::uint32_t kSegment = 32, kLeftToFadeOut = 10;
    std::array<SegmentPlace, 1> places{};
    stuttering = gating = true;
    const auto playInCalls = [&](XA_FV_Noise& each, std::size_t frames) {
        float sample = 0.0f;
        Samples out;
        for (std::size_t i = 0; i < frames; ++i)
        {
            each.Process(&sample, 1, 0);
            out.push_back(sample);
        }
        return out;
    };
    const auto soundAfterACutAt = [&](std::uint32_t cut) {
        XA_FV_Noise each{rig.parent, *this};
        each.FollowSegments(places);
        GestureEvent start = {.type = GestureEvent::Type::NoiseStartStop, .action = GestureEvent::Action::Start};
        std::ranges::fill(gateGains, 0.25);
        each.ApplyEvent(&start);
        playInCalls(each, kFade + kDeclick);
        each.PostStopEvent(0);
        playInCalls(each, kFade - kLeftToFadeOut);

        // The gate opens where the sound's last samples fade out, and glides up for the whole segment.
        std::ranges::fill(gateGains, 1.0);
        std::array<float, kSegment> segment{};
        places[0] = {.done = 0, .length = kSegment};
        each.Process(segment.data(), cut, 0);
        places[0] = {.done = cut, .length = kSegment};
        each.Process(segment.data() + cut, kSegment - cut, 0);
        places[0] = {};

        start = {.type = GestureEvent::Type::NoiseStartStop, .action = GestureEvent::Action::Start};
        each.ApplyEvent(&start);
        return playInCalls(each, kFade);
    };
    const Samples inOneCall = soundAfterACutAt(kSegment);
    EXPECT_GT(Peak(inOneCall), 0.0f);
    for (const std::uint32_t cut : {kLeftToFadeOut + 1, kSegment / 2, kSegment - 1})
        EXPECT_EQ(soundAfterACutAt(cut), inOneCall) << "cut " << cut << " frames into the segment";
}

TEST_F(Noise, ClearingSilencesTheSoundButLeavesTheEchoesAtTheHeldLevel)
{
    SetSweep(noise, NoiseParam::LevelStart, -20, -20);
    SetSweep(noise.GetDelay(), DelayParam::LeftBalanceStart, 0.5f, 0.5f);
    SetActive(noise.GetDelay());
    Press();
    Play(8000);
    noise.ClearChannel(0);
    const Samples tail = Play(kEighth);
    EXPECT_EQ(tail[0], 0);
    EXPECT_NEAR(tail[kEighth - 1000], 0.05, 1e-6);
}

TEST_F(Noise, TheWholeChainMakesNoHeapCall)
{
    SetActive(noise.GetBandpass());
    SetActive(noise.GetLofi());
    SetActive(noise.GetDelay());
    stuttering = gating = true;
    Samples out(2 * kEighth);

    const HeapCallCounter heapCalls;
    Press();
    PlayInto(out);
    Release();
    noise.Reset();
    EXPECT_EQ(heapCalls.Count(), 0u);
    EXPECT_GT(Peak(out), 0);
}

TEST_F(Noise, AChannelThatTheElementLacksIsIgnored)
{
    Press();
    Play(1);
    noise.PostStopEvent(1);
    noise.ClearChannel(1);
    EXPECT_FALSE(noise.IsPlaying(1));
    EXPECT_FALSE(noise.GetProgress(1, 0).IsValid());
    EXPECT_TRUE(noise.IsPlaying(0));
}

} // namespace
