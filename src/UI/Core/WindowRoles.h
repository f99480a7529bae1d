#pragma once

#include "UI/Core/Window.h"

// Three kinds of window that the frame and the canvas drive. The widgets derive from these and do the rest.

namespace UI
{

/// What a frame needs of its active dialog.
class DialogWindow : public Window
{
public:
    enum class ShowState
    {
        Hidden,
        Showing,
        Shown,
        Hiding
    };

    using Window::Window;

    /// While the dialog is showing or hiding, the frame drops input.
    virtual ShowState GetShowState() const = 0;
    /// A modal dialog is the only window of its frame that the mouse reaches.
    virtual bool IsModal() const = 0;
    virtual void HideDialog(bool bAnimate) = 0;

    /// Asked before the focus window.
    virtual bool OnDialogKeyDown(uint32_t uKey, uint32_t uModifiers, bool bRepeat) = 0;
    virtual bool OnDialogKeyUp(uint32_t uKey, uint32_t uModifiers, bool bRepeat) = 0;
};

/// What a frame needs of the window that it keeps around the focus window. Rectangles are in frame coordinates.
class FocusIndicatorWindow : public Window
{
public:
    enum class Motion
    {
        Glide,
        Immediate
    };

    using Window::Window;

    /// May change the rectangle that the indicator is about to cover.
    virtual void AdjustRect(Rect& /*rect*/) {}
    virtual void SetStyle(uint32_t uStyle) = 0;
    virtual void MoveTo(const Rect& rect, uint32_t uStyle, Motion motion) = 0;
    virtual void StopAnimation() = 0;
};

/// What a canvas needs of the window that shows its tooltips.
class ToolTipWindow : public Window
{
public:
    using Window::Window;

    /// Takes the text and the size that the text needs.
    virtual void SetText(const String& strText) = 0;
};

} // namespace UI
