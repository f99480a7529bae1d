/*
 * Exercises range sliders, single sliders and their readouts by dragging, typing and choosing menu
 * items, then compares the stored parameters, the readout texts and the drawn pixels. CutoffRange
 * binds a slider to two lowpass parameters on a logarithmic scale, so its tests read results back
 * from the gestures. IndexRange has an empty binding and works on the slider's own values, which
 * suits whole steps and lists of items.
 */
#include "Support/Editor/EditorRig.h"
#include "editor/Controls/Sliders/DoubleSliderGroup.h"
#include "editor/Controls/Sliders/SingleSlider.h"
#include "editor/Controls/Sliders/SingleSliderGroup.h"

#include <gtest/gtest.h>

using namespace UI;
using namespace DSP::Fractavo;

namespace
{

constexpr GestureElement kLowpass{ElementType::Stutter, StutterElement::Lowpass};

struct CutoffRange : testing::Test, Testing::EditorRig
{
    // The Empty bank is loaded first so that each test starts from the same parameter values.
    // Refresh comes last, once the scale and the readout format are set, so that handles and texts
    // are brought up to date under both.
    CutoffRange()
    {
        presets.LoadBuiltInBank(Model::BuiltInBank::Empty);
        group = new DoubleSliderGroup(frame, nullptr, "Cutoff", DoubleSliderGroup::Style::Zevizev, nullptr, &model,
                                      SweepBinding::FromStart(kLowpass, FilterParam::CutoffStart, 1));
        slider = group->GetDoubleSlider();
        slider->SetLogarithmic(true);
        slider->SetReadoutFormat({.unit = String("Hz"), .decimals = 0u});
        group->Refresh();
    }

    float Start() const { return gestures.GetGestureParam(kLowpass.Float(FilterParam::CutoffStart)); }
    float End() const { return gestures.GetGestureParam(kLowpass.Float(FilterParam::CutoffEnd)); }

    void Set(float start, float end)
    {
        gestures.SetGestureParam(kLowpass.Float(FilterParam::CutoffStart), start);
        gestures.SetGestureParam(kLowpass.Float(FilterParam::CutoffEnd), end);
    }

    // The handle rectangle is in the slider's coordinates and At turns its centre into a point for
    // the mouse helpers. The result goes stale once the end value changes, so a test that moves
    // the handle step by step must keep the first point.
    Point EndHandle() const
    {
        const Rect rect = slider->GetSecondHandleRect();
        return At(slider, rect.m_left + rect.Width() / 2, rect.m_top + rect.Height() / 2);
    }

    // The answer has to be queued before the double click, because that click opens the inline
    // edit which consumes it.
    void Type(Readout* pReadout, const char* text)
    {
        platform.inlineAnswers = {String(text)};
        DoubleClick(Centre(pReadout));
    }

    // As with typing, the menu answer must be in place before the right click that opens the menu.
    void Choose(const char* item)
    {
        platform.menuAnswers = {item};
        RightClick(Centre(slider));
    }

    DoubleSliderGroup* group;
    DoubleSlider* slider;
};

struct IndexRange : testing::Test, Testing::EditorRig
{
    // The rig is a base class and so is built before this member, which makes frame and model
    // usable in the initializer.
    DoubleSlider* slider = (new DoubleSliderGroup(frame, nullptr, "Lengths", DoubleSliderGroup::Style::Zevizev, nullptr,
                                                  &model, SweepBinding{}))
                               ->GetDoubleSlider();
};

} // namespace

TEST_F(CutoffRange, DraggingAHandleFollowsTheLogarithmicScale)
{
    const float start = Start();
    Drag(EndHandle(), EndHandle() - Point{43, 0});

    // The drag ends at the middle of the track. On a logarithmic scale from 15 to 20000 that is
    // the geometric mean, sqrt(15 * 20000) = 547.72, and not the arithmetic mean of about 10007.
    EXPECT_NEAR(End(), 547.72f, 0.01f);
    EXPECT_EQ(Start(), start);
    // The left readout shows the lower value, whichever handle it belongs to, so the end value is
    // looked for on the side where it now lies.
    EXPECT_EQ((End() < start ? slider->GetLeftReadout() : slider->GetRightReadout())->GetText(), "548Hz");
}

TEST_F(CutoffRange, ARangeMadeWhileNothingPlaysShowsNoProgressUntilSomethingDoes)
{
    // An empty progress means that nothing plays. The pixels taken here are the reference for the
    // rebuilt group below.
    model.sigGestureProgressChanged({});
    const auto idle = Pixels();

    // As when the editor is opened again: the model has nothing new to say.
    delete group;
    // This must be set up exactly as in the fixture, or the pixels would differ for reasons other
    // than progress. The slider member is not reassigned, so the new slider is reached through
    // group.
    group = new DoubleSliderGroup(frame, nullptr, "Cutoff", DoubleSliderGroup::Style::Zevizev, nullptr, &model,
                                  SweepBinding::FromStart(kLowpass, FilterParam::CutoffStart, 1));
    group->GetDoubleSlider()->SetLogarithmic(true);
    group->GetDoubleSlider()->SetReadoutFormat({.unit = String("Hz"), .decimals = 0u});
    EXPECT_EQ(Pixels(), idle);

    // Progress 0 is a real position at the start of the gesture and must be drawn, unlike the
    // empty value.
    model.sigGestureProgressChanged(0.0f);
    EXPECT_NE(Pixels(), idle);
}

TEST_F(CutoffRange, TypingTakesKilohertzAndIgnoresWhatIsNoFiniteNumber)
{
    Set(100.0f, 5000.0f);
    Type(slider->GetRightReadout(), "2kHz");
    EXPECT_EQ(End(), 2000.0f);

    // Rejected text must leave both ends as they were, so End stays at the 2000 that was typed
    // before the loop.
    for (const char* text : {"nan", "inf", "-inf", "abc", ""})
    {
        Type(slider->GetRightReadout(), text);
        EXPECT_EQ(End(), 2000.0f) << text;
        EXPECT_EQ(Start(), 100.0f) << text;
    }
}

TEST_F(CutoffRange, LockedHandlesKeepTheirGapThroughADrag)
{
    Set(300.0f, 3000.0f);
    Choose("Locked");
    const auto gap = [&] { return slider->GetSecondHandleRect().m_left - slider->GetFirstHandleRect().m_left; };
    const int gapBefore = gap();

    const Point from = EndHandle();
    Press(from);
    // Moving one pixel at a time gives rounding twenty chances to add up. The gap is measured in
    // pixels, which on this scale stands for a fixed ratio between the values, here 3000 / 300 =
    // 10.
    for (int x = 1; x <= 20; ++x)
        Move(from - Point{x, 0});
    Release(from - Point{20, 0});

    EXPECT_LT(Start(), 300.0f);
    EXPECT_EQ(gap(), gapBefore);
}

TEST_F(CutoffRange, TheMenuFlipsAndWidensTheRangeWhileReadoutsStayLowToHigh)
{
    Set(300.0f, 3000.0f);
    Choose("Flip Range");
    EXPECT_EQ(Start(), 3000.0f);
    EXPECT_EQ(End(), 300.0f);
    EXPECT_EQ(slider->GetLeftReadout()->GetText(), "300Hz");

    // The range was flipped just before, with start above end, and widening keeps that direction.
    // Start therefore takes the maximum and end the minimum.
    Choose("Full Range");
    const auto range = gestures.GetFloatParamRange(kLowpass.type, kLowpass.index, FilterParam::CutoffStart);
    EXPECT_EQ(Start(), range.max);
    EXPECT_EQ(End(), range.min);
}

TEST_F(CutoffRange, HandlesLockedAtOneValueTakeATypedValueTogether)
{
    Choose("Lock at Value");
    EXPECT_NEAR(Start(), 547.72f, 0.01f);
    EXPECT_EQ(End(), Start());

    Type(slider->GetLeftReadout(), "440");
    EXPECT_EQ(Start(), 440.0f);
    EXPECT_EQ(End(), 440.0f);
}

TEST_F(IndexRange, LockedHandlesStayTheSameNumberOfStepsApart)
{
    constexpr int kLast = 60;
    slider->SetIntRange(0, kLast);
    slider->SetLocked(true);
    // The second handle stops at the last step while the first goes on. With a gap of 7, first =
    // 50 gives second = 57, but first = 55 gives 60, and at the end of the drag both are at 60.
    for (const float steps : {1.0f, 2.0f, 7.0f})
    {
        slider->SetValues({0.0f, steps});
        const Point from = slider->GetFirstHandleRect().TopLeft();
        slider->OnMouseDown(from, 0);
        for (int x = 1; x <= slider->GetWidth(); ++x)
        {
            slider->OnMouseMove(from + Point{x, 0}, 0);
            const auto [first, second] = slider->GetValues();
            ASSERT_EQ(second, std::min<float>(first + steps, kLast)) << x;
        }
        slider->OnMouseUp(from, 0);
        EXPECT_EQ(slider->GetValues().first, kLast);
    }
}

TEST_F(IndexRange, AnIndexBeyondTheListShowsItsLastItemAndAnEmptyListShowsNothing)
{
    slider->SetItems({ZevizevLength(NoteValue{NoteValue::Half}), ZevizevLength(NoteValue{NoteValue::Quarter})});
    slider->SetValues({0.0f, 1.0f});
    const auto inRange = Pixels();

    // The index 4e9 is far beyond the two items but must look just like index 1, in the handles as
    // well as in the text.
    slider->SetValues({0.0f, 4e9f});
    EXPECT_EQ(slider->GetRightReadout()->GetText(), "1/4");
    EXPECT_EQ(Pixels(), inRange);

    slider->SetItems({});
    slider->SetValues({3.0f, 9.0f});
    EXPECT_EQ(slider->GetLeftReadout()->GetText(), "");
    EXPECT_EQ(slider->GetRightReadout()->GetText(), "");
}

TEST(Readout, DrawsADecimalCommaAsAPoint)
{
    Testing::EditorRig rig;
    auto* pReadout = new Readout(rig.frame, nullptr, "Readout", Readout::Kind::Large, Readout::Alignment::Left);
    const auto pixelsOf = [&](const char* text) {
        pReadout->SetText(text);
        return rig.Pixels();
    };
    EXPECT_EQ(pixelsOf("0,5"), pixelsOf("0.5"));
    // This guards the check above, which would also pass if the middle character were never drawn.
    EXPECT_NE(pixelsOf("0,5"), pixelsOf("0!5"));
}

TEST_F(CutoffRange, TheCurveSliderSpansItsParameterAndADoubleClickResetsIt)
{
    SingleSlider* pCurve = group->GetCurveSlider();
    const auto curve = [&] { return gestures.GetGestureParam(kLowpass.Float(FilterParam::CutoffAlpha)); };
    const auto range = gestures.GetFloatParamRange(kLowpass.type, kLowpass.index, FilterParam::CutoffAlpha);
    const float initial = curve();
    ASSERT_EQ(pCurve->GetMaximum(), 146u);

    // A drag of 200 pixels from the centre runs past the end of the track, so the value stops at
    // the maximum.
    Drag(Centre(pCurve), Centre(pCurve) + Point{200, 0});
    EXPECT_EQ(curve(), range.max);

    Mouse(MouseEvent::DoubleClick, Centre(pCurve));
    EXPECT_EQ(curve(), initial);
    // The initial value sits halfway along the track, as 73 = 146 / 2.
    EXPECT_EQ(pCurve->GetPosition(), 73u);
}

TEST(SingleSlider, TypedTextIsTakenInTheUnitsThatTheReadoutShows)
{
    Testing::EditorRig rig;
    constexpr GestureParamAddress kAddress = kLowpass.Float(FilterParam::QStart);
    SingleSlider* pSlider =
        (new SingleSliderGroup(rig.frame, nullptr, "Group", nullptr, &rig.model, kAddress))->GetSlider();
    pSlider->GetValueReadout()->SetMapping(Readout::Mapping{.input = {1.0f, 2.0f}, .output = {-1.0f, 1.0f}},
                                           Readout::Sign::Always);

    // The readout maps 1..2 to -1..1, so a typed 0.5 is stored as 1 + (0.5 + 1) / 2 = 1.75. The
    // texts that follow are no finite numbers and must leave that value in place.
    for (const char* text : {"0.5", "nan", "abc"})
    {
        pSlider->slotInlineEdited(text);
        EXPECT_EQ(rig.gestures.GetGestureParam(kAddress), 1.75f) << text;
    }
    EXPECT_EQ(pSlider->GetValueReadout()->GetText(), "+0.50");
}
