/*
 * Tests the on-screen keyboard by its layout and by the sound it causes. Presses on a key go
 * through the model to an engine rig, and the fixture tells whether a gesture plays by comparing
 * output with input.
 */
#include "editor/Presets/KeyboardView.h"

#include "Support/Editor/EditorRig.h"
#include "Support/Engine/EngineRig.h"
#include "Support/Engine/GestureBuilder.h"

#include <gtest/gtest.h>

using namespace UI;

namespace
{

struct Keyboard : testing::Test, Testing::EditorRig
{
    Keyboard() { gestures.SetBank(Testing::MakeBank({{61, Testing::GestureBuilder::Stutter()}})); }

    KeyboardView* Make(uint32_t uFirst, uint32_t uEnd)
    {
        return new KeyboardView(frame, nullptr, "Keyboard", &model, uFirst, uEnd);
    }

    /// Whether the output still differs from the input after a further second.
    bool IsPlaying()
    {
        // Heard is compared with the sample number itself. Only the last 4800 of the 48000 new
        // samples are examined, which leaves time for a note just started or released to settle.
        engine.RunTo(now += 48000);
        for (uint32_t time = now - 4800; time < now; ++time)
            if (std::abs(engine.Heard(time) - static_cast<float>(time)) > 1.0f)
                return true;
        return false;
    }

    Testing::EngineRig engine{top};
    uint32_t now = 0;
};

} // namespace

TEST_F(Keyboard, RunsFromTheHighestNoteDown)
{
    const KeyboardView* pView = Make(0, 128);
    EXPECT_EQ(pView->GetSize(), (Size{100, 2625}));
    EXPECT_EQ(pView->GetKey(127)->GetY(), 0);
    EXPECT_EQ(pView->GetKey(126)->GetY(), 19);
    // The range holds 75 white keys, and 75 * 35 = 2625, so the lowest key starts at 2625 - 35 =
    // 2590.
    EXPECT_EQ(pView->GetKey(0)->GetY(), 2590);
    EXPECT_EQ(pView->GetKey(128), nullptr);
    // A range that ends before it starts yields no keys.
    EXPECT_EQ(Make(60, 59)->GetKey(0), nullptr);
}

TEST_F(Keyboard, ABlackKeyPlaysItsGestureUntilItIsReleasedAnywhere)
{
    // Keys are counted from the first note, so key 1 is note 61, the one given a gesture.
    const Window* pKey = Make(60, 72)->GetKey(1);
    const auto atRest = Pixels();
    ASSERT_FALSE(IsPlaying());

    Press(At(pKey, 5, 30));
    Move({500, 500});
    EXPECT_TRUE(IsPlaying());
    EXPECT_TRUE(Pixels() != atRest);

    Release({500, 500});
    EXPECT_FALSE(IsPlaying());
    EXPECT_TRUE(Pixels() == atRest);
}

TEST_F(Keyboard, ClosingItLetsGoOfAHeldNote)
{
    KeyboardView* pView = Make(60, 72);
    Press(Centre(pView->GetKey(1)));
    ASSERT_TRUE(IsPlaying());
    delete pView;
    EXPECT_FALSE(IsPlaying());
}
