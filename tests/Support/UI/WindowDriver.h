#pragma once

#include "Support/UI/FakePlatform.h"
#include "UI/Native/Keys.h"

namespace Testing
{

/// Works the mouse and the keys of one host window as a backend would, and reads its pixels. Points are in the frame's
/// coordinates and `uModifiers` are bits of UI::Modifier. What returns a bool tells whether the event was handled.
class WindowDriver
{
public:
    WindowDriver(FakePlatform& platform, UI::Native::HostWindow* pWindow) : m_platform(platform), m_pWindow(pWindow) {}

    /// A point of a window, and its middle, in the frame's coordinates.
    static UI::Point At(const UI::Window* pWindow, int x, int y);
    static UI::Point Centre(const UI::Window* pWindow);

    bool Mouse(UI::MouseEvent type, const UI::Point& pos, uint32_t uFlags = 0, int wheelDelta = 0);
    bool Move(const UI::Point& pos, uint32_t uModifiers = 0) { return Mouse(UI::MouseEvent::Move, pos, uModifiers); }
    bool Press(const UI::Point& pos, uint32_t uModifiers = 0) { return Mouse(UI::MouseEvent::Down, pos, uModifiers); }
    bool Release(const UI::Point& pos, uint32_t uModifiers = 0) { return Mouse(UI::MouseEvent::Up, pos, uModifiers); }
    bool Wheel(const UI::Point& pos, int notches, uint32_t uModifiers = 0);

    /// These tell of their last press.
    bool Click(const UI::Point& pos, uint32_t uModifiers = 0);
    bool DoubleClick(const UI::Point& pos, uint32_t uModifiers = 0);
    bool RightClick(const UI::Point& pos, uint32_t uModifiers = 0);
    bool Drag(const UI::Point& from, const UI::Point& to, uint32_t uModifiers = 0);

    bool KeyDown(uint32_t uKey, uint32_t uModifiers = 0, bool bRepeat = false);
    bool KeyUp(uint32_t uKey, uint32_t uModifiers = 0);
    /// Down and up; tells of the first.
    bool Key(uint32_t uKey, uint32_t uModifiers = 0);

    /// Paints what is dirty, and returns the rectangles that reached the screen.
    std::vector<UI::Rect> Paint();
    /// These paint first, and give 0xRRGGBB.
    uint32_t Pixel(const UI::Point& pos);
    std::vector<uint32_t> Pixels();

protected:
    void Drive(UI::Native::HostWindow* pWindow) { m_pWindow = pWindow; }

private:
    bool SendKey(UI::KeyEvent type, uint32_t uKey, uint32_t uModifiers, bool bRepeat);

    FakePlatform& m_platform;
    WeakGuard<UI::Native::HostWindow> m_pWindow;
};

} // namespace Testing
