/*
 * Works the real editor view through its accessibility nodes and through the mouse and compares
 * the results. The fixture installs the accessibility server, then builds the view, and Node finds
 * the node that belongs to a window. The gesture tests compare whole saved states, so a side
 * effect that only one of the two ways has would be noticed.
 */
#include "UI/Accessibility/AccessibilityServerRootImpl.h"

#include "Support/Editor/EditorRig.h"
#include "UI/Widgets/Values/Slider.h"
#include "editor/Controls/Buttons/FractavoPushButton.h"
#include "editor/FractavoView.h"

#include <gtest/gtest.h>

namespace
{

using namespace UI;
using namespace UI::Accessibility;

class AccessibleEditor : public testing::Test, public Testing::EditorRig
{
protected:
    AccessibleEditor()
    {
        AccessibilityServerRootImpl::Install();
        preferences.SetBool("SupressIntroduction", true);
        frame->SetRootWindow(new FractavoView(frame, nullptr, "View", &model, "1"));
    }
    // The factory is global, so it is taken out again before other tests build their frames.
    ~AccessibleEditor() override { Native::AccessibilityServerRoot::SetFactory(nullptr); }

    NodePtr Node(const Window* pWindow) { return AccessibilityServerRootImpl::Of(frame)->FindNodeForWindow(pWindow); }
};

TEST_F(AccessibleEditor, PressingAButtonChangesTheGestureAsTheMouseDoes)
{
    const Window* pButton = Find("Palindrome Button");
    const auto before = SaveState();
    Click(Centre(pButton));
    const auto clicked = SaveState();
    // The button must really change the state, or the comparisons below would hold for a press
    // that does nothing.
    ASSERT_NE(clicked, before);

    // The first press undoes the click and the second repeats it, so both directions are covered.
    Node(pButton)->PerformAction(Action::Press);
    EXPECT_EQ(SaveState(), before);
    Node(pButton)->PerformAction(Action::Press);
    EXPECT_EQ(SaveState(), clicked);
}

TEST_F(AccessibleEditor, SettingASliderChangesTheGestureAsTheMouseDoes)
{
    const auto* pSlider = Find<Slider>("Single Slider", Find("MicroAmp Tail Slider"));
    const Rect track = pSlider->GetRect();
    // Three quarters along the track and halfway down it.
    Click({track.m_left + track.Width() * 3 / 4, track.m_top + track.Height() / 2});
    const auto clicked = SaveState();
    const uint32_t uPosition = pSlider->GetPosition();

    // Moves the slider away from the clicked place first, so that returning to it has to be the
    // work of the second SetAttribute.
    Node(pSlider)->SetAttribute(Attribute::Value, String("5000"));
    ASSERT_NE(SaveState(), clicked);
    // The position goes back as decimal text and must give exactly the state that the click gave.
    Node(pSlider)->SetAttribute(Attribute::Value, String::Number(uPosition));
    EXPECT_EQ(SaveState(), clicked);
}

TEST_F(AccessibleEditor, OnlyABoundPushButtonNamesItsParameter)
{
    DSP::Element* pProcessor = top.GetEngine().GetElementType0(DSP::Fractavo::StutterElement::GestureProcessor);
    auto* pBound = new FractavoPushButton(frame, frame->GetRootWindow(), "Grid Button");
    pBound->Bind(pProcessor, DSP::Fractavo::GestureParam::Grid);
    // An empty Value means that the button has no such attribute.
    const std::pair<const Window*, Value> cases[] = {{pBound, Value(String("Grid"))},
                                                     {Find("Save Preset Button"), Value()}};
    for (const auto& [pButton, expected] : cases)
    {
        const NodePtr pNode = Node(pButton);
        // Stops here if there is no node, since the next lines use it.
        ASSERT_TRUE(pNode) << pButton->GetName();
        EXPECT_EQ(pNode->GetAttribute(Attribute::BoundParameter), expected) << pButton->GetName();
        // The list of names has to agree with the value: the attribute appears once for the bound
        // button and not at all for the other.
        EXPECT_EQ(std::ranges::count(pNode->GetAttributeNames(), Attribute::BoundParameter),
                  expected == Value() ? 0 : 1)
            << pButton->GetName();
    }
}

} // namespace
