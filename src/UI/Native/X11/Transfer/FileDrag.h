#pragma once

#include "UI/Native/X11/Input/ModalLoop.h"

namespace UI::Native::X11
{

/// The giving end of drag and drop: carries one file until the button is released or Escape is pressed.
class FileDrag final : public ModalLoop
{
public:
    /// The image, which may be empty, stands in for the pointer.
    FileDrag(shared_ptr<Desktop> pDesktop, NativeView owner, ConstPixelView image, const Point& hotSpot);
    ~FileDrag() override;

    void Run(const String& strPath, const Point& screenPos);

private:
    struct Target
    {
        NativeView window = kNone;
        unsigned long uVersion = 0;
        bool bRefuses = false;
    };

    Verdict FilterMouse(const MouseInput& input, NativeView target) override;
    void OnKeyDown(const KeyInput& input) override;
    void OnMessage(const XClientMessageEvent& message) override;
    Grab GetGrab() const override { return {.view = GetOwner(), .bExclusive = true, .cursor = m_cursor}; }

    Target FindTarget(const Point& screenPos) const;
    void MoveTo(const Point& screenPos);
    void TakeLeave(const char* pszMessage);

    const Connection& m_connection;
    XID m_cursor;
    Target m_target;
};

} // namespace UI::Native::X11
