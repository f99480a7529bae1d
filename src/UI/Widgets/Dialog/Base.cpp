/*
 * Takes a dialog from hidden to shown and back through chained animations. slotShowDialog brings
 * in the boxes, then the caption, then the controls, and each phase hands on the id of an
 * animation for the next to wait for; HideDialog runs the phases in reverse. The chains end by
 * calling slotFullyVisible or slotFullyHidden by name, which settle m_showState. The animations
 * share one group, so a change of mind can cancel them. They take the boxes' current rectangles as
 * the onstage ends, so OnGeometryChanged must have restored these before a chain starts.
 */
#include "UI/Widgets/Dialog/Base.h"

#include "UI/Core/AnimationHandler.h"
#include "UI/Core/Frame.h"
#include "UI/Native/Keys.h"
#include "UI/Widgets/Box.h"
#include "UI/Widgets/Dialog/BracketSet.h"
#include "UI/Widgets/Line.h"
#include "UI/Widgets/Text.h"

namespace UI::Dialog
{

namespace
{

constexpr Rect kDefaultRect = Rect::FromXYWH(50, 50, 300, 100);
constexpr int kBarHeight = 6;
constexpr Point kCaptionPosition{13, 18};
/// A zoom starts from the pointer only while that is in this part of the frame.
constexpr Rect kZoomArea{0, 482, 0, 345};
constexpr uint32_t kDefaultBackground = 0xE1505050;
constexpr uint32_t kDefaultForeground = 0xFF919191;
constexpr uint32_t kAnimationGroup = 1;

// Matched by name through Inherits. A child of another class gets no fade from the dialog, unless
// AnimateContentsIn and AnimateContentsOut provide one.
constexpr const char* kControlClasses[] = {
    "UI::SliderGroup",      "UI::PushButton",  "UI::CheckBox",  "UI::Text", "UI::ComboBox", "UI::ListBox",
    "UI::FileExplorerView", "UI::RadioButton", "UI::MultiText", "UI::Edit", "UI::Tab",      "UI::VelquinProperTab"};

AnimationOptions EndingIn(AnimationOptions timing, Object* pReceiver, const char* pszSlot)
{
    timing.pReceiver = pReceiver;
    timing.pszMember = pszSlot;
    return timing;
}

Rect WithoutWidth(const Rect& rect)
{
    // The left edge stays put, so the caption line grows from its left end and shrinks back to it.
    return Rect::FromXYWH(rect.m_left, rect.m_top, 0, rect.Height());
}

void Tint(Box& box, uint32_t uColor)
{
    box.SetColor(uColor);
    box.SetAlpha(AlphaOf(uColor));
}

} // namespace

Base::Base(Frame* pFrame, Window* pParent, const String& strName, const String& strCaption, const Options& options)
    : DialogWindow(pFrame, pParent, String("Dialog %1").Arg(strName)),
      m_pBorderBox(new Box(pFrame, this, "Border Box", {.m_style = FillMode::Outline, .m_role = DesignRole::Internal})),
      m_pTopBox(new Box(pFrame, this, "Top Box", {.m_role = DesignRole::Internal})),
      m_pInteriorBox(new Box(pFrame, this, "Interior Box", {.m_role = DesignRole::Internal})),
      m_pCaptionText(new Text(pFrame, this, "Caption Text", strCaption, {.m_role = DesignRole::Internal})),
      m_pCaptionLine(new Line(pFrame, this, "Caption Line", {.m_role = DesignRole::Internal})),
      m_strCaption(strCaption),
      m_options(options)
{
    if (options.m_bNoCaption || options.m_style == CaptionStyle::BarAtBottom || options.m_style == CaptionStyle::Unroll)
    {
        m_pCaptionText->Hide();
        m_pCaptionLine->Hide();
    }
    OnPaletteChanged();
    Hide();
    SetGeometry(kDefaultRect);
    // The dialog is its own first container, which is how its direct children come to be animated.
    AddAnimatedContainer(this);
}

// The look

void Base::OnGeometryChanged()
{
    // The inset leaves one pixel for the border. In a dialog 100 high, a bar at the top takes rows
    // 1 to 6 and the interior starts at row 7; a bar at the bottom takes rows 93 to 98 and the
    // interior ends at row 92. The other styles give the top box an empty rectangle.
    Rect interior = GetBounds().Inset(1);
    Rect bar = kEmptyRect;
    if (m_options.m_style == CaptionStyle::BarAtTop)
    {
        bar = Rect::FromXYWH(1, 1, interior.Width(), kBarHeight);
        interior.m_top = bar.m_bottom + 1;
        interior.m_bottom = GetHeight() - 1;
    }
    else if (m_options.m_style == CaptionStyle::BarAtBottom)
    {
        interior.m_bottom -= kBarHeight;
        bar = Rect::FromXYWH(1, interior.m_bottom + 1, interior.Width(), kBarHeight);
    }

    m_pBorderBox->SetGeometry(GetBounds());
    m_pTopBox->SetGeometry(bar);
    m_pInteriorBox->SetGeometry(interior);
    m_pCaptionText->SetGeometry(Rect::FromPointAndSize(kCaptionPosition, m_pCaptionText->GetSize()));
    // The line sits just under the text with equal margins: a dialog 300 wide gets a line of 300 -
    // 2 * 13 = 274.
    m_pCaptionLine->SetGeometry(kCaptionPosition.m_x, m_pCaptionText->GetGeometry().m_bottom + 1,
                                GetWidth() - 2 * kCaptionPosition.m_x, 1);
}

void Base::OnPaletteChanged()
{
    // A colour missing from the palette falls back to the default, whose top byte also supplies
    // the alpha of the boxes.
    const uint32_t uForeground = GetPaletteColor("DialogForegroundColor").ValueOr(kDefaultForeground);
    Tint(*m_pInteriorBox, GetPaletteColor("DialogBackgroundColor").ValueOr(kDefaultBackground));
    Tint(*m_pBorderBox, uForeground);
    Tint(*m_pTopBox, uForeground);
    m_pCaptionText->SetColor(uForeground);
    m_pCaptionLine->SetColor(uForeground);
}

void Base::SetInteriorAlpha(uint8_t alpha)
{
    m_pInteriorBox->SetAlpha(alpha);
}

// Showing and hiding

void Base::slotShowDialog()
{
    if (m_showState == ShowState::Showing || m_showState == ShowState::Shown)
        return;
    if (m_showState == ShowState::Hiding)
    {
        // The running chain would still end in slotFullyHidden. Its boxes may also be part of the
        // way out, and AnimateBoxesIn would take those positions for their final ones.
        GetFrame()->GetAnimationHandler().CancelGroup(kAnimationGroup);
        OnGeometryChanged();
    }

    // Set before UpdateUI and the other hooks run, so a nested call to show the dialog returns at
    // once.
    m_showState = ShowState::Showing;
    BecomeActive();
    // The nested calls run from the inside out: boxes, caption, controls. A Still dialog is
    // already Shown when OnShowing and sigDialogShown run, whereas an animated one has only had
    // its phases queued.
    if (m_options.m_style == CaptionStyle::Still)
        slotFullyVisible();
    else
        AnimateControlsIn(AnimateCaptionIn(AnimateBoxesIn()));
    OnShowing();
    sigDialogShown();
}

void Base::BecomeActive()
{
    Show();
    RaiseAbove();
    GetFrame()->SetFocus(nullptr);
    GetFrame()->SetActiveDialog(this);
    UpdateUI();

    // Collected after UpdateUI, so the order reflects the refreshed contents.
    std::vector<Window*> tabOrder;
    GetTabOrder(tabOrder);
    GetFrame()->SetTabOrder(tabOrder);
}

void Base::slotFullyVisible()
{
    m_showState = ShowState::Shown;
    // The focus waits until the controls have faded in; BecomeActive cleared it when showing
    // began.
    if (!SetInitialFocus())
        GetFrame()->FocusFirstTabWindow();
    OnGeometryChanged();
}

void Base::HideDialog(bool bAnimate)
{
    if (m_showState == ShowState::Hidden || m_showState == ShowState::Hiding)
        return;
    if (m_showState == ShowState::Showing)
        GetFrame()->GetAnimationHandler().CancelGroup(kAnimationGroup);
    // A dialog caught while still appearing is closed at once rather than played backwards from a
    // half-finished state.
    if (m_showState == ShowState::Showing || !bAnimate || m_options.m_style == CaptionStyle::Still)
    {
        slotFullyHidden();
        return;
    }

    m_showState = ShowState::Hiding;
    GetFrame()->SetFocus(nullptr);
    AnimateBoxesOut(AnimateCaptionOut(AnimateControlsOut()));
}

void Base::slotFullyHidden()
{
    m_showState = ShowState::Hidden;
    Hide();
    // The boxes may have ended offstage, so their resting rectangles are restored here for the
    // next show.
    OnGeometryChanged();
    OnHidden();

    // A receiver may delete the dialog, or show it again.
    const WeakGuard alive(this);
    sigDialogHidden();
    // A receiver that showed the dialog again has moved the state on from Hidden, and the frame
    // must not then be told that it closed.
    if (alive && m_showState == ShowState::Hidden)
        GetFrame()->DialogClosed(this);
    // The guard is tested again because DialogClosed runs in between and may delete the dialog
    // too.
    if (alive)
        OnHideComplete(Phase());
}

bool Base::OnDialogKeyDown(uint32_t uKey, uint32_t, bool)
{
    const Window* pFocus = GetFrame()->GetFocus();
    // The focused window gets the first claim on Escape through WantsDialogKey; any other key is
    // left unhandled.
    if (uKey != Key::kEscape || (pFocus && pFocus->WantsDialogKey(uKey)))
        return false;
    OnReject();
    return true;
}

// What is animated

void Base::RemoveAnimatedContainer(const Window* pContainer)
{
    std::erase_if(m_animatedContainers, [&](const WeakGuard<Window>& entry) { return entry.Get() == pContainer; });
}

bool Base::IsControlWindow(const Window* pWindow)
{
    return std::ranges::any_of(kControlClasses, [&](const char* pszClass) { return pWindow->Inherits(pszClass); });
}

std::vector<Window*> Base::GetAnimatedChildren() const
{
    std::vector<Window*> children;
    for (const WeakGuard<Window>& container : m_animatedContainers)
    {
        // Containers are held weakly, so one that has been deleted is skipped. Only direct
        // children are taken, not deeper descendants.
        if (container)
            children.insert(children.end(), container->GetChildren().begin(), container->GetChildren().end());
    }
    return children;
}

std::vector<Window*> Base::GetControls() const
{
    std::vector<Window*> controls = GetAnimatedChildren();
    // The caption is a UI::Text and would pass as a control, but it has a phase of its own.
    std::erase_if(controls, [&](const Window* pChild) { return pChild == m_pCaptionText || !IsControlWindow(pChild); });
    return controls;
}

std::vector<BracketSet*> Base::GetBracketSets() const
{
    std::vector<BracketSet*> sets;
    for (Window* pChild : GetAnimatedChildren())
    {
        if (pChild->Inherits("UI::BracketSet"))
            sets.push_back(static_cast<BracketSet*>(pChild));
    }
    return sets;
}

/// The interior comes last.
std::vector<Box*> Base::GetMovingBoxes() const
{
    // Unroll has no bar, so its empty top box is left out.
    if (m_options.m_style == CaptionStyle::Unroll)
        return {m_pBorderBox, m_pInteriorBox};
    return {m_pBorderBox, m_pTopBox, m_pInteriorBox};
}

/// Where a box comes from and goes to.
Rect Base::GetOffstageRect(const Box& box) const
{
    // Rectangles are in the dialog's coordinates. In a dialog 100 high, a box at row 7 waits at
    // row 107 by default, or at row -93 with the bar at the bottom. Still dialogs skip the box
    // phases and do not get here.
    switch (m_options.m_style)
    {
    case CaptionStyle::Zoom:
        return Rect::FromPointAndSize(m_zoomOrigin, {});
    case CaptionStyle::Unroll:
        return Rect::FromXYWH(box.GetX(), box.GetY(), box.GetWidth(), 1);
    case CaptionStyle::BarAtBottom:
        return box.GetGeometry().Offset({0, -GetHeight()});
    default:
        return box.GetGeometry().Offset({0, GetHeight()});
    }
}

Point Base::ChooseZoomOrigin() const
{
    const Point pointer = GetFrame()->GetMousePosition();
    // The pointer is tested in frame coordinates, then made relative to the dialog. Outside the
    // area the zoom starts from the middle, (150, 50) for a dialog of 300 by 100.
    return kZoomArea.Contains(pointer) ? pointer - GetAbsolutePosition() : Point{GetWidth() / 2, GetHeight() / 2};
}

// The phases

AnimationOptions Base::Phase(uint32_t uAfter) const
{
    // An id of 0 means there is nothing to wait for, so chainedAfter stays empty and the phase
    // starts unchained.
    return {.group = kAnimationGroup,
            .uDurationMs = m_uPhaseMs,
            .chainedAfter = uAfter != 0 ? checked_uint(uAfter) : checked_uint()};
}

AnimationOptions Base::CaptionPhase(uint32_t uAfter) const
{
    AnimationOptions timing = Phase(uAfter);
    // This style shows no caption, so its phase takes no time and the controls need not wait for
    // it.
    if (m_options.m_style == CaptionStyle::BarAtBottom)
        timing.uDurationMs = 0;
    return timing;
}

uint32_t Base::AnimateBoxesIn()
{
    // Kept in a member so that hiding shrinks the dialog to the point it grew from, wherever the
    // pointer is by then.
    m_zoomOrigin = ChooseZoomOrigin();
    uint32_t uLead = 0;
    for (Box* pBox : GetMovingBoxes())
    {
        const Rect onstage = pBox->GetGeometry();
        // The boxes move together, and the id that survives the loop is that of the interior, the
        // last one.
        uLead = GetFrame()->GetAnimationHandler().AnimateGeometry(pBox, GetOffstageRect(*pBox), onstage, Phase());
    }
    return uLead;
}

uint32_t Base::AnimateCaptionIn(uint32_t uAfter)
{
    AnimationHandler& handler = GetFrame()->GetAnimationHandler();
    const AnimationOptions timing = CaptionPhase(uAfter);
    const Rect line = m_pCaptionLine->GetGeometry();

    // The text grows from empty to m_strCaption, the stored copy, so the label's momentary text
    // does not matter.
    const uint32_t uLead = handler.AnimateAlphaAndText(m_pCaptionText, kTransparent, kOpaque, "", m_strCaption, timing);
    handler.AnimateGeometry(m_pCaptionLine, WithoutWidth(line), line, timing);
    for (BracketSet* pSet : GetBracketSets())
        pSet->AnimateBracketIn(timing);
    // If the caption yields no animation, the earlier id is passed on and the controls still wait
    // for the boxes.
    return uLead != 0 ? uLead : uAfter;
}

void Base::AnimateControlsIn(uint32_t uAfter)
{
    AnimationHandler& handler = GetFrame()->GetAnimationHandler();
    const AnimationOptions timing = Phase(uAfter);

    AnimateContentsIn(timing);
    for (Window* pControl : GetControls())
        handler.AnimateAlpha(pControl, kTransparent, kOpaque, timing);
    // A bracket set is split over two phases: its brackets moved with the dialog's caption, and
    // its own caption fades with the controls.
    for (BracketSet* pSet : GetBracketSets())
        pSet->AnimateCaptionIn(timing);

    // The end hangs on a window of the dialog's own: it may have no control, or lose one meanwhile.
    handler.AnimateFloat(m_pBorderBox, 0.0f, 1.0f, EndingIn(timing, this, "1slotFullyVisible()"));
}

uint32_t Base::AnimateControlsOut()
{
    AnimationHandler& handler = GetFrame()->GetAnimationHandler();
    const std::vector<Window*> controls = GetControls();

    AnimateContentsOut(Phase());
    for (Window* pControl : controls)
        handler.AnimateAlpha(pControl, kOpaque, kTransparent, Phase());
    for (BracketSet* pSet : GetBracketSets())
        pSet->AnimateCaptionOut(Phase());
    // The float on the border box gives the caption something to wait for that does not depend on
    // a control surviving. Without controls the result is 0, and the caption leaves at once.
    return controls.empty() ? 0 : handler.AnimateFloat(m_pBorderBox, 1.0f, 0.0f, Phase());
}

uint32_t Base::AnimateCaptionOut(uint32_t uAfter)
{
    AnimationHandler& handler = GetFrame()->GetAnimationHandler();
    const AnimationOptions timing = CaptionPhase(uAfter);
    const Rect line = m_pCaptionLine->GetGeometry();

    const uint32_t uLead = handler.AnimateAlpha(m_pCaptionText, kOpaque, kTransparent, timing);
    handler.AnimateGeometry(m_pCaptionLine, line, WithoutWidth(line), timing);
    for (BracketSet* pSet : GetBracketSets())
        pSet->AnimateBracketOut(timing);
    return uLead != 0 ? uLead : uAfter;
}

void Base::AnimateBoxesOut(uint32_t uAfter)
{
    for (Box* pBox : GetMovingBoxes())
    {
        const Rect onstage = pBox->GetGeometry();
        // Only the interior carries the ending slot, so slotFullyHidden is called once for the
        // whole set of boxes.
        const AnimationOptions timing =
            pBox == m_pInteriorBox ? EndingIn(Phase(uAfter), this, "1slotFullyHidden()") : Phase(uAfter);
        GetFrame()->GetAnimationHandler().AnimateGeometry(pBox, onstage, GetOffstageRect(*pBox), timing);
    }
}

} // namespace UI::Dialog
