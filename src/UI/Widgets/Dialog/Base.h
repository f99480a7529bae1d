#pragma once

#include "UI/Core/WindowRoles.h"

namespace UI
{
struct AnimationOptions;
class Box;
class BracketSet;
class Line;
class Text;
} // namespace UI

namespace UI::Dialog
{

enum class CaptionStyle
{
    BarAtTop,    ///< Slides in from below.
    BarAtBottom, ///< Slides in from above, and shows no caption.
    Unroll,      ///< Unrolls from its top row, and shows no caption.
    Zoom,        ///< Grows out of the pointer.
    Still        ///< Comes and goes at once.
};

struct Options
{
    CaptionStyle m_style = CaptionStyle::BarAtTop;
    bool m_bModal = false;
    bool m_bNoCaption = false;
};

/// A dialog inside a frame's window tree. It appears in three phases (its boxes, its caption, its controls) and leaves
/// in the reverse order. Subclasses add the controls as children and give their tab order.
class Base : public DialogWindow
{
    OBJECT(UI::Dialog::Base, DialogWindow);

public:
    Base(Frame* pFrame, Window* pParent, const String& strName, const String& strCaption, const Options& options = {});

    /// When showing begins, and when hiding has ended.
    SIGNAL(sigDialogShown);
    SIGNAL(sigDialogHidden);
    /// For subclasses to emit.
    SIGNAL(sigLaunchHelp, uint uID);
    SLOT(slotAccept) { OnAccept(); }
    SLOT(slotReject) { OnReject(); }
    SLOT(slotShowDialog);
    SLOT(slotUpdateUI) { UpdateUI(); }
    SLOT(slotFullyVisible);
    SLOT(slotFullyHidden);

    void HideDialog(bool bAnimate) override;
    ShowState GetShowState() const override { return m_showState; }
    bool IsModal() const override { return m_options.m_bModal; }
    const String& GetCaption() const { return m_strCaption; }

    void SetAnimated(bool bAnimated) { m_uPhaseMs = bAnimated ? kPhaseMs : 0; }
    /// The children of these windows fade in and out as the dialog's own do.
    void AddAnimatedContainer(Window* pContainer) { m_animatedContainers.emplace_back(pContainer); }
    void RemoveAnimatedContainer(const Window* pContainer);
    /// Lasts until the palette changes.
    void SetInteriorAlpha(uint8_t alpha);
    static bool IsControlWindow(const Window* pWindow);

    /// Refreshes the contents; every show begins with it.
    virtual void UpdateUI() {}
    virtual void GetTabOrder(std::vector<Window*>& windows) = 0;
    bool OnDialogKeyDown(uint32_t uKey, uint32_t uModifiers, bool bRepeat) override;
    bool OnDialogKeyUp(uint32_t /*uKey*/, uint32_t /*uModifiers*/, bool /*bRepeat*/) override { return false; }
    virtual void OnAccept() { HideDialog(true); }
    virtual void OnReject() { HideDialog(true); }
    virtual void OnShowing() {}
    virtual void OnHidden() {}
    /// False leaves the focus to the first window of the tab order.
    virtual bool SetInitialFocus() { return false; }
    /// For contents that are no controls; `timing` is that of the controls' fade.
    virtual void AnimateContentsIn(const AnimationOptions& /*timing*/) {}
    virtual void AnimateContentsOut(const AnimationOptions& /*timing*/) {}
    virtual void OnHideComplete(const AnimationOptions& /*timing*/) {}

    void OnGeometryChanged() override;
    void OnPaletteChanged() override;

    // Nothing falls through to the windows behind.
    bool OnMouseDown(const Point& /*pos*/, uint32_t /*uFlags*/) override { return true; }
    bool OnMouseUp(const Point& /*pos*/, uint32_t /*uFlags*/) override { return true; }
    bool OnMouseDoubleClick(const Point& /*pos*/, uint32_t /*uFlags*/) override { return true; }
    bool OnRightMouseDown(const Point& /*pos*/, uint32_t /*uFlags*/) override { return true; }
    bool OnRightMouseUp(const Point& /*pos*/, uint32_t /*uFlags*/) override { return true; }
    bool OnRightDoubleClick(const Point& /*pos*/, uint32_t /*uFlags*/) override { return true; }
    bool OnMouseMove(const Point& /*pos*/, uint32_t /*uFlags*/) override { return true; }
    bool OnMouseWheel(const Point& /*pos*/, int /*delta*/, uint32_t /*uFlags*/) override { return true; }

private:
    static constexpr uint32_t kPhaseMs = 155;

    AnimationOptions Phase(uint32_t uAfter = 0) const;
    AnimationOptions CaptionPhase(uint32_t uAfter) const;
    std::vector<Window*> GetAnimatedChildren() const;
    std::vector<Window*> GetControls() const;
    std::vector<BracketSet*> GetBracketSets() const;
    std::vector<Box*> GetMovingBoxes() const;
    Rect GetOffstageRect(const Box& box) const;
    Point ChooseZoomOrigin() const;
    void BecomeActive();

    // Each returns the animation that the next phase waits for.
    uint32_t AnimateBoxesIn();
    uint32_t AnimateCaptionIn(uint32_t uAfter);
    void AnimateControlsIn(uint32_t uAfter);
    uint32_t AnimateControlsOut();
    uint32_t AnimateCaptionOut(uint32_t uAfter);
    void AnimateBoxesOut(uint32_t uAfter);

    Box* m_pBorderBox;
    Box* m_pTopBox;
    Box* m_pInteriorBox;
    Text* m_pCaptionText;
    Line* m_pCaptionLine;
    String m_strCaption;
    Options m_options;
    uint32_t m_uPhaseMs = kPhaseMs;
    ShowState m_showState = ShowState::Hidden;
    Point m_zoomOrigin;
    std::vector<WeakGuard<Window>> m_animatedContainers;
};

} // namespace UI::Dialog
