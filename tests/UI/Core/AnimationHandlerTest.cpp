/*
 * Drives the animation handler by a test clock and checks values partway, at the end, and after a
 * stop or a deletion. Over builds options that report to the shared probe, whose call count shows
 * how many animations told their receiver. Where an alpha runs from 0 to 100 in 100 ms, it equals
 * the elapsed time.
 */
#include "UI/Core/AnimationHandler.h"

#include "FrameFixture.h"
#include "UI/Widgets/Text.h"

using namespace UI;
using namespace Testing;

namespace
{

class Animation : public FrameFixture
{
protected:
    AnimationOptions Over(uint32_t uMs, checked_uint chainedAfter = {})
    {
        return {.uDurationMs = uMs, .chainedAfter = chainedAfter, .pReceiver = &done, .pszMember = "1slotCall()"};
    }

    AnimationHandler& handler = frame->GetAnimationHandler();
    SlotProbe done;
    ProbeWindow* a = Make("a");
    ProbeWindow* b = Make("b");
};

} // namespace

TEST_F(Animation, RunsLinearlyAcrossTheWrapAndTellsItsReceiverAtTheEnd)
{
    WrapClockIn(300);
    handler.AnimateAlphaAndGeometry(a, 0, 255, {0, 9, 0, 9}, {-5, 9, 0, 9}, Over(1000));
    handler.AnimateFloat(b, 1.0f, 2.0f, {.uDurationMs = 1000});
    EXPECT_EQ(a->GetAlpha(), 0);

    Wait(500, 250);
    // Halfway, 127.5 becomes 128 and -2.5 becomes -3, so halves round away from zero. The clock
    // has wrapped by now, 300 ms in.
    EXPECT_EQ(a->GetAlpha(), 128);
    EXPECT_EQ(a->GetGeometry(), (Rect{-3, 9, 0, 9}));
    EXPECT_EQ(b->GetAnimatedValue(), 1.5f);
    EXPECT_EQ(done.nCalls, 0);

    Wait(1400, 700);
    EXPECT_EQ(a->GetAlpha(), 255);
    EXPECT_EQ(b->GetAnimatedValue(), 2.0f);
    EXPECT_EQ(done.nCalls, 1);
}

TEST_F(Animation, EndsAtOnceWithoutADurationOrWhenSwitchedOff)
{
    // Id 0 means that nothing is left running: the end value is set and the receiver told before
    // the call returns. The sum of 16 below is 7 + 9.
    EXPECT_EQ(handler.AnimateAlpha(a, 0, 7, Over(0)), 0u);
    handler.SetAnimationsEnabled(false);
    EXPECT_EQ(handler.AnimateAlpha(b, 0, 9, Over(100)), 0u);
    EXPECT_EQ(a->GetAlpha() + b->GetAlpha(), 16);
    EXPECT_EQ(done.nCalls, 2);
    EXPECT_EQ(handler.AnimateAlpha(b, 0, 9, {.uDurationMs = 100, .bForce = true}), 1u);
}

TEST_F(Animation, FadesASubtreeOnRequest)
{
    auto* pChild = Make("child", a);
    handler.AnimateAlpha(a, 200, 100, Over(100), AnimationHandler::AlphaScope::Subtree);
    Tick(50);
    EXPECT_EQ(pChild->GetPaintAlpha(), 150);
}

TEST_F(Animation, TypesATextInByWholeCharacters)
{
    auto* pText = new Text(frame, nullptr, "text", "old");
    handler.AnimateText(pText, "", "a€b", Over(500));
    // Progress counts UTF-8 bytes, here 1 + 3 + 1, and is cut back to whole characters. At 200 and
    // 300 ms, 2 and 3 bytes are due, which would split the euro sign, so only the "a" shows.
    for (const char* pszExpected : {"a", "a", "a", "a€", "a€b"})
    {
        Tick(100);
        EXPECT_EQ(pText->GetText().View(), pszExpected);
    }

    handler.AnimateText(pText, "longer", "ab", Over(500));
    Tick(1);
    EXPECT_EQ(pText->GetText(), "ab");
}

TEST_F(Animation, AChainedOneGetsItsFullDurationAfterTheFirst)
{
    const uint32_t uFirst = handler.AnimateAlpha(a, 0, 100, Over(100));
    handler.AnimateAlpha(b, 0, 100, Over(100, uFirst));

    Tick(150);
    // The second starts at the tick that ended the first, not at the 100 ms when that was due. 40
    // ms later it therefore stands at 40 and not at 90.
    EXPECT_EQ(b->GetAlpha(), 0);
    EXPECT_EQ(handler.NextFreeId(), uFirst);
    Tick(40);
    EXPECT_EQ(b->GetAlpha(), 40);
}

TEST_F(Animation, StoppingOrDeletingCanTakeTheWholeChainAlong)
{
    const auto startChain = [&] {
        const uint32_t uFirst = handler.AnimateAlpha(a, 0, 100, Over(100));
        // The inner call runs first, so the chain is a, then b, then b again.
        handler.AnimateAlpha(b, 0, 100, Over(100, handler.AnimateAlpha(b, 0, 100, Over(100, uFirst))));
        Tick(30);
        return uFirst;
    };

    handler.Stop(startChain(), AnimationHandler::Chained::Drop);
    EXPECT_EQ(a->GetAlpha(), 30);
    EXPECT_FALSE(handler.IsGroupRunning({}));

    startChain();
    delete a;
    EXPECT_FALSE(handler.IsGroupRunning({}));
    EXPECT_EQ(done.nCalls, 1);
}

TEST_F(Animation, CancellingAGroupLeavesTheOthers)
{
    handler.AnimateAlpha(a, 0, 100, {.group = 1, .uDurationMs = 100});
    handler.AnimateAlpha(b, 0, 100, {.group = 2, .uDurationMs = 100});
    handler.CancelGroup(1);
    EXPECT_FALSE(handler.IsGroupRunning(1));
    EXPECT_TRUE(handler.IsGroupRunning(2));
}

TEST_F(Animation, AReceiverMayStopItsOwnAnimationAndReuseTheId)
{
    const uint32_t uId = handler.AnimateAlpha(a, 0, 100, Over(100));
    done.onCall = [&] {
        // The animation is already ending, so Stop must not tell the receiver again. The new one
        // takes over the freed id and has to survive the old one's clean-up.
        handler.Stop(uId, AnimationHandler::Chained::Start);
        EXPECT_EQ(handler.AnimateAlpha(b, 0, 100, {.uDurationMs = 100}), uId);
    };

    Tick(100);
    Tick(60);
    EXPECT_EQ(done.nCalls, 1);
    EXPECT_EQ(b->GetAlpha(), 60);
}

TEST_F(Animation, AReceiverMayRunAModalLoop)
{
    handler.AnimateAlpha(a, 0, 100, Over(100));
    handler.AnimateAlpha(b, 0, 100, Over(100));
    // Both animations end on the same tick, and this call moves the clock on from inside the first
    // report. Neither may be told twice or left out.
    done.onCall = [&] { Wait(30); };
    Tick(100);
    EXPECT_EQ(done.nCalls, 2);
}

TEST_F(Animation, AReceiverThatHasDiedIsNotCalled)
{
    auto pReceiver = std::make_unique<SlotProbe>();
    handler.AnimateAlpha(a, 0, 100, {.uDurationMs = 10, .pReceiver = pReceiver.get(), .pszMember = "1slotCall()"});
    pReceiver.reset();
    Tick(10);
    EXPECT_FALSE(handler.IsGroupRunning({}));
}
