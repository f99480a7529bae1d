#include "Support/Engine/EngineRig.h"
#include "Support/Model/ModelRig.h"
#include "demo/DrumLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace Model
{
namespace
{

using namespace DSP::Fractavo;
using Testing::ModelRig;

constexpr uint32_t kBar = 96000;
constexpr uint8_t kFirstNote = 48, kFirstGenerator = 72, kEndNote = 84;

float Peak(std::span<const float> samples)
{
    float peak = 0;
    for (const float sample : samples)
        peak = std::isfinite(sample) ? std::max(peak, std::abs(sample)) : INFINITY;
    return peak;
}

double RmsOfDifference(std::span<const float> a, std::span<const float> b)
{
    double sum = 0;
    for (size_t i = kBar; i < 2 * kBar; i += 7)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum * 7 / kBar);
}

TEST(DefaultBank, EveryGestureHasASoundOfItsOwnAndNoneClips)
{
    const std::vector<float> loop = Demo::MakeDrumLoop(48000, 120, 3)[0];
    const ModelRig keepsTheSoundsLoaded(ModelRig::Sounds::Installed);
    ASSERT_TRUE(keepsTheSoundsLoaded.model.AreNoiseSamplesAvailable());

    std::vector<std::vector<float>> heard = {loop};
    for (uint8_t note = kFirstNote; note < kEndNote; ++note)
    {
        ModelRig rig(ModelRig::Sounds::Installed);
        SCOPED_TRACE(rig.gestures.GetGestureName(note).GetCString());
        EXPECT_EQ(rig.gestures.GetGestureType(note), note < kFirstGenerator ? KeyType::Stutter : KeyType::Generator);

        Testing::EngineRig player(rig.top);
        player.input = [&](uint32_t time) { return loop[time]; };
        player.NoteOn(kBar - 10, note);
        player.RunTo(3 * kBar);

        EXPECT_LT(std::max(Peak(player.Output(0)), Peak(player.Output(1))), 1.0f);
        for (const std::vector<float>& other : heard)
            EXPECT_GT(RmsOfDifference(player.Output(), other), 0.003);
        heard.push_back(player.Output());
    }
}

TEST(DefaultBank, ShowsEveryEffectAndEveryMode)
{
    const ModelRig rig;
    EXPECT_EQ(rig.gestures.GetCurrentSlot().Value(), 60u);
    EXPECT_FALSE(rig.model.AreNoiseSamplesAvailable());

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
        if (gesture.bools[GestureParam::StepActive])
            stepModes.insert(gesture.uints[GestureParam::StepMode]);
        if (lanes[StutterElement::Position].bools[kActiveParam])
            movementModes.insert(lanes[StutterElement::Position].uints[PositionParam::MovementMode]);
    }
    EXPECT_EQ(elements.size(), StutterElement::Count);
    EXPECT_EQ(stepModes.size(), StepMode::Count);
    EXPECT_EQ(releaseModes.size(), ReleaseMode::Count);
    EXPECT_EQ(movementModes.size(), MovementMode::Count);
}

} // namespace
} // namespace Model
