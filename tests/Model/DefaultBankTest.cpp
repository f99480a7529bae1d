/*
 * Plays the notes of the default bank over a drum loop through a simulated engine and judges them
 * by sound, then reads the bank's records for what they cover. Play gives the model a player,
 * holds one note and returns both channels; Peak and RmsOfDifference turn that sound into numbers
 * to compare. The first two tests need the noise samples and build a new rig for each note or
 * effect, so nothing carries over from the one before. The last test plays nothing and works
 * without the samples.
 */
#include "Support/Engine/EngineRig.h"
#include "Support/Model/ModelRig.h"
#include "demo/DrumLoop.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <span>
#include <string>

namespace Model
{
namespace
{

using namespace DSP::Fractavo;
using Testing::ModelRig;

// Two seconds at 48000 Hz, which is one bar of four beats at 120 BPM: 4 * 0.5 s * 48000 = 96000
// samples.
constexpr uint32_t kBar = 96000;
// The note goes down ten samples before the second bar, at 95990, and comes up at the end of the
// third, at 288000. The fourth bar leaves room for what sounds after the release.
constexpr uint32_t kPressed = kBar - 10, kReleased = 3 * kBar, kEnd = 4 * kBar;
// Notes 48 to 71 hold stutters and 72 to 83 generators; kEndNote is one past the last, so there
// are 36 gestures.
constexpr uint8_t kFirstNote = 48, kFirstGenerator = 72, kEndNote = 84;

using Stereo = std::array<std::vector<float>, 2>;

float Peak(const Stereo& sound)
{
    float peak = 0;
    for (const std::vector<float>& channel : sound)
    {
        // A NaN or infinite sample makes the peak infinite, and it stays so because no later
        // finite sample can lower it. Any upper limit then fails, where a plain std::max could
        // lose a NaN.
        for (const float sample : channel)
            peak = std::isfinite(sample) ? std::max(peak, std::abs(sample)) : INFINITY;
    }
    return peak;
}

// Over both channels while the note is held, where every gesture is heard.
double RmsOfDifference(const Stereo& a, const Stereo& b)
{
    // Reads one sample in seven to save time: 192010 held samples give 27430 points per channel.
    // As 7 does not divide a bar, the points fall on different places in each bar.
    constexpr uint32_t kStride = 7;
    double sum = 0;
    size_t count = 0;
    for (size_t channel = 0; channel < a.size(); ++channel)
    {
        // Both sounds must reach kReleased, as the index is not checked against their lengths.
        for (size_t i = kPressed; i < kReleased; i += kStride, ++count)
            sum += (a[channel][i] - b[channel][i]) * (a[channel][i] - b[channel][i]);
    }
    return std::sqrt(sum / static_cast<double>(count));
}

// Peaks at -6 dBFS, on the right channel.
const Stereo& Loop()
{
    // Built on the first call and kept, so each rig gets the same input and the reference stays
    // valid.
    static const Stereo loop = Demo::MakeDrumLoop(48000, 120, 4);
    return loop;
}

/// Holds the note for two bars over the loop, and lets go.
Stereo Play(ModelRig& rig, uint8_t note)
{
    Testing::EngineRig player(rig.top);
    player.input = [&](uint32_t time) { return Loop()[0][time]; };
    player.rightInput = [&](uint32_t time) { return Loop()[1][time]; };
    player.NoteOn(kPressed, note);
    player.NoteOff(kReleased, note);
    player.RunTo(kEnd);
    return {player.Output(0), player.Output(1)};
}

TEST(DefaultBank, EveryGestureHasASoundOfItsOwnAndNoneClips)
{
    // Outlives the rigs made for each note below. Without the samples the generators would be
    // judged without their noise, so the test stops here if they are absent.
    const ModelRig keepsTheSoundsLoaded(ModelRig::Sounds::Installed);
    ASSERT_TRUE(keepsTheSoundsLoaded.model.AreNoiseSamplesAvailable());

    ASSERT_NEAR(Peak(Loop()), 0.5f, 1e-6f);

    // Starting with the loop itself makes a gesture that lets the input through unchanged fail as
    // well. Each output is compared with all before it, 1 + 2 + ... + 36 = 666 pairs.
    std::vector<Stereo> heard = {Loop()};
    for (uint8_t note = kFirstNote; note < kEndNote; ++note)
    {
        ModelRig rig(ModelRig::Sounds::Installed);
        SCOPED_TRACE(rig.gestures.GetGestureName(note).GetCString());
        EXPECT_EQ(rig.gestures.GetGestureType(note), note < kFirstGenerator ? KeyType::Stutter : KeyType::Generator);

        const Stereo output = Play(rig, note);
        // The loop peaks at 0.5, so a gesture may not quite double it. This also catches NaN,
        // which Peak reports as infinity.
        EXPECT_LT(Peak(output), 1.0f);
        for (const Stereo& other : heard)
            EXPECT_GT(RmsOfDifference(output, other), 0.003);
        heard.push_back(output);
    }
}

// An effect that is switched on but set so that it does nothing would pass for used.
TEST(DefaultBank, EachEffectIsHeardInTheFirstGestureThatUsesIt)
{
    const ModelRig keepsTheSoundsLoaded(ModelRig::Sounds::Installed);
    const auto lanesOf = [](GestureRecord& gesture) {
        using Lanes = std::span<ElementParamValues>;
        // The span points into the gesture passed in, so writes through it change that record,
        // which must outlive it.
        return gesture.type == KeyType::Stutter ? Lanes(gesture.stutterLanes) : Lanes(gesture.generatorLanes);
    };
    // The dry signal's own switch is the gesture processor's; the one in its lane is always on.
    const auto switchOf = [&](GestureRecord& gesture, uint32_t element) -> bool& {
        const bool dry = gesture.type == KeyType::Stutter && element == StutterElement::Dry;
        // Returned by reference, so one lambda serves both to read a switch and to turn it off.
        return dry ? gesture.stutterLanes[StutterElement::GestureProcessor].bools[GestureParam::DryActive]
                   : lanesOf(gesture)[element].bools[kActiveParam];
    };

    // A generator plays its noise whatever the noise's own switch says, and its gate follows a repeating gesture's.
    std::vector<std::pair<KeyType, uint32_t>> effects;
    for (uint32_t element = 0; element < StutterElement::Count; ++element)
        effects.emplace_back(KeyType::Stutter, element);
    for (const uint32_t element : {GeneratorElement::Lofi, GeneratorElement::Bandpass, GeneratorElement::Delay})
        effects.emplace_back(KeyType::Generator, element);

    for (const auto& [type, element] : effects)
    {
        ModelRig rig(ModelRig::Sounds::Installed);
        const auto uses = [&](uint8_t note) {
            // A copy, because switchOf wants a record it may change.
            GestureRecord gesture = *rig.gestures.GetGesture(note);
            // The type is tested first, so that a stutter's element index is not looked up in a
            // generator's lanes.
            return gesture.type == type && switchOf(gesture, element);
        };
        uint8_t note = kFirstNote;
        // Ends at kEndNote if no gesture uses the effect, which the assertion below turns into a
        // failure.
        while (note < kEndNote && !uses(note))
            ++note;
        ASSERT_LT(note, kEndNote) << "no gesture uses element " << element;
        SCOPED_TRACE(rig.gestures.GetGestureName(note).GetCString());

        const Stereo with = Play(rig, note);
        GestureRecord without = *rig.gestures.GetGesture(note);
        // Only this one switch differs between the two plays on the same rig, so the difference
        // heard comes from the effect.
        switchOf(without, element) = false;
        rig.gestures.SetGesture(note, without);
        EXPECT_GT(RmsOfDifference(with, Play(rig, note)), 0.003);
    }
}

TEST(DefaultBank, ShowsEveryEffectAndEveryMode)
{
    const ModelRig rig;
    EXPECT_EQ(rig.gestures.GetCurrentSlot().Value(), 60u);
    EXPECT_FALSE(rig.model.AreNoiseSamplesAvailable());

    // Sets drop repeats, so a size equal to the Count of an enumeration means that each of its
    // values turned up in some gesture.
    std::set<uint32_t> elements, stepModes, releaseModes, movementModes;
    for (uint32_t note = kFirstNote; note < kFirstGenerator; ++note)
    {
        const auto& lanes = rig.gestures.GetGesture(note)->stutterLanes;
        const ElementParamValues& gesture = lanes[StutterElement::GestureProcessor];
        for (uint32_t element = 0; element < lanes.size(); ++element)
        {
            if (element == StutterElement::Dry ? gesture.bools[GestureParam::DryActive]
                                               : lanes[element].bools[kActiveParam])
                elements.insert(element);
        }
        releaseModes.insert(gesture.uints[GestureParam::ReleaseMode]);
        // A step mode counts only where stepping is on, and a movement mode only where the
        // position lane is; a mode stored behind a switch that is off shows the user nothing.
        if (gesture.bools[GestureParam::StepActive])
            stepModes.insert(gesture.uints[GestureParam::StepMode]);
        if (lanes[StutterElement::Position].bools[kActiveParam])
            movementModes.insert(lanes[StutterElement::Position].uints[PositionParam::MovementMode]);
    }
    EXPECT_EQ(elements.size(), StutterElement::Count);
    EXPECT_EQ(stepModes.size(), StepMode::Count);
    EXPECT_EQ(releaseModes.size(), ReleaseMode::Count);
    EXPECT_EQ(movementModes.size(), MovementMode::Count);

    std::set<uint32_t> generatorElements, generatorReleaseModes;
    for (uint32_t note = kFirstGenerator; note < kEndNote; ++note)
    {
        const auto& lanes = rig.gestures.GetGesture(note)->generatorLanes;
        for (uint32_t element = 0; element < lanes.size(); ++element)
        {
            if (lanes[element].bools[kActiveParam])
                generatorElements.insert(element);
        }
        generatorReleaseModes.insert(lanes[GeneratorElement::Noise].uints[NoiseParam::ReleaseMode]);
    }
    EXPECT_EQ(generatorElements.size(), GeneratorElement::Count);
    EXPECT_EQ(generatorReleaseModes.size(), NoiseReleaseMode::Count);

    std::set<std::string> names;
    for (uint32_t note = kFirstNote; note < kEndNote; ++note)
        names.insert(rig.gestures.GetGestureName(note).GetCString());
    // A name used twice would shrink the set below 84 - 48 = 36.
    EXPECT_EQ(names.size(), kEndNote - kFirstNote);
    EXPECT_FALSE(names.contains(""));
}

} // namespace
} // namespace Model
