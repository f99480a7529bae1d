#pragma once

#include "UI/Native/X11/Controls/Buttons.h"
#include "UI/Native/X11/Controls/DrawnView.h"
#include "UI/Native/X11/Input/ModalLoop.h"

namespace UI::Native::X11
{

/// A modal window of controls, over the middle of its parent. Tab goes through the controls in the order of adding;
/// Return presses the focused push button, or else accepts; Escape and the close button just end it.
class Dialog : public ModalLoop, public DrawnView
{
protected:
    /// It belongs to what lies under a popup that opens it, since that popup is about to close.
    Dialog(shared_ptr<Desktop> pDesktop, NativeView parentView);

    template <class T, class... Args>
    T& Add(Args&&... args)
    {
        m_controls.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return static_cast<T&>(*m_controls.back());
    }

    /// Lines the buttons up at the bottom right of a dialog of this size, the first of them rightmost.
    void PlaceButtons(const std::vector<Button*>& buttons, const Size& size) const;
    void SetFocus(Control* pControl) { m_pFocus = pControl; }
    const Control* GetFocus() const { return m_pFocus; }
    void RunDialog(const String& strTitle, const Size& size);

    /// All that is no control.
    virtual void PaintBackdrop(const Painter& painter) = 0;
    virtual void OnAccept() = 0;
    /// A key that the focused control has no use for.
    virtual void OnUnusedKey(const KeyInput& /*input*/) {}
    /// After every event.
    virtual void UpdateControls() {}

private:
    Verdict FilterMouse(const MouseInput& input, NativeView target) override;
    void OnKeyDown(const KeyInput& input) override;
    NativeView GetKeyView() const override { return GetId(); }

    void Paint(const Painter& painter) override;
    void OnMouse(const MouseInput& input) override;
    void OnCloseRequest() override { End(); }
    void OnDestroyed() override { End(); }

    Rect FindPlace(const Size& size) const;
    Control* FindControlAt(const Point& pos) const;
    void PressFocusedButtonOrAccept();
    void MoveFocus(int step);

    std::vector<scoped_ptr<Control>> m_controls;
    Control* m_pFocus = nullptr;
    Control* m_pHovered = nullptr;
    Control* m_pPressed = nullptr;
};

} // namespace UI::Native::X11
