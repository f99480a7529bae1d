#pragma once

#include "UI/Native/X11/Controls/Painter.h"
#include "UI/Native/X11/Input/InputEvents.h"

namespace UI::Native::X11
{

/// A part of a dialog that answers to the mouse and the keys. Positions are the dialog's.
class Control : noncopyable
{
public:
    struct State
    {
        bool bFocused = false;
        bool bHovered = false;
        bool bPressed = false;
    };

    virtual ~Control() = default;

    const Rect& GetRect() const { return m_rect; }
    void SetRect(const Rect& rect) { m_rect = rect; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }

    virtual void Paint(const Painter& painter, const State& state) = 0;
    /// A left press with its moves and its release, and the wheel.
    virtual void OnMouse(const MouseInput& input) = 0;
    /// False leaves the key to the dialog.
    virtual bool OnKeyDown(const KeyInput& input) = 0;
    /// Return while it has the keyboard; false lets the dialog accept.
    virtual bool OnReturn() { return false; }
    /// Whether a click gives it the keyboard. Tab always does.
    virtual bool TakesFocusOnClick() const { return true; }
    virtual bool IsTextInput() const { return false; }

private:
    Rect m_rect;
    bool m_bEnabled = true;
};

} // namespace UI::Native::X11
