/*
 * Turns a test's gestures into the events that one host window gets, and reads back what it has
 * painted. All mouse input goes through `Mouse` and all keys through `SendKey`, which bring the
 * fake platform's state up to date before they deliver the event. The window is held by a weak
 * guard: input for one that has gone returns false, but painting and reading pixels need a living
 * one.
 */
#include "Support/UI/WindowDriver.h"

#include "UI/Graphics/MemoryDrawContext.h"

namespace Testing
{

using namespace UI;

namespace
{
constexpr uint32_t kButtons = MouseButton::kLeft | MouseButton::kMiddle | MouseButton::kRight;
}

Point WindowDriver::At(const Window* pWindow, int x, int y)
{
    return pWindow->GetAbsolutePosition() + Point{x, y};
}

Point WindowDriver::Centre(const Window* pWindow)
{
    return At(pWindow, pWindow->GetWidth() / 2, pWindow->GetHeight() / 2);
}

bool WindowDriver::Mouse(MouseEvent type, const Point& pos, uint32_t uFlags, int wheelDelta)
{
    if (!m_pWindow)
        return false;
    // The event has the position in the frame, the platform has it on the screen: with the view at
    // (100, 50), the point (10, 10) becomes (110, 60).
    m_platform.mousePos = pos + m_platform.GetViewRectInScreen(m_pWindow->GetNativeView()).TopLeft();
    // The platform gets the modifiers without the button bits. The event keeps the buttons but
    // loses `kOption`, which can then be seen only by asking the platform.
    m_platform.uModifiers = uFlags & ~kButtons;
    return m_pWindow->DeliverMouseEvent(type, pos, uFlags & ~Modifier::kOption, wheelDelta);
}

bool WindowDriver::Wheel(const Point& pos, int notches, uint32_t uModifiers)
{
    return Mouse(MouseEvent::Wheel, pos, uModifiers, notches * kWheelNotch);
}

bool WindowDriver::Click(const Point& pos, uint32_t uModifiers)
{
    const bool bHandled = Press(pos, uModifiers);
    Release(pos, uModifiers);
    return bHandled;
}

bool WindowDriver::DoubleClick(const Point& pos, uint32_t uModifiers)
{
    // The window gets Down, Up, DoubleClick, Up: the second press does not come as another Down.
    Click(pos, uModifiers);
    const bool bHandled = Mouse(MouseEvent::DoubleClick, pos, uModifiers);
    Release(pos, uModifiers);
    return bHandled;
}

bool WindowDriver::RightClick(const Point& pos, uint32_t uModifiers)
{
    const bool bHandled = Mouse(MouseEvent::RightDown, pos, uModifiers | MouseButton::kRight);
    Mouse(MouseEvent::RightUp, pos, uModifiers | MouseButton::kRight);
    return bHandled;
}

bool WindowDriver::Drag(const Point& from, const Point& to, uint32_t uModifiers)
{
    // There is a single move, straight to the end, with no points between.
    const bool bHandled = Press(from, uModifiers);
    Move(to, uModifiers);
    Release(to, uModifiers);
    return bHandled;
}

bool WindowDriver::SendKey(KeyEvent type, uint32_t uKey, uint32_t uModifiers, bool bRepeat)
{
    m_platform.uModifiers = uModifiers;
    return m_pWindow && m_pWindow->DeliverKeyEvent(type, uKey, uModifiers & ~Modifier::kOption, bRepeat);
}

bool WindowDriver::KeyDown(uint32_t uKey, uint32_t uModifiers, bool bRepeat)
{
    return SendKey(KeyEvent::Down, uKey, uModifiers, bRepeat);
}

bool WindowDriver::KeyUp(uint32_t uKey, uint32_t uModifiers)
{
    return SendKey(KeyEvent::Up, uKey, uModifiers, false);
}

bool WindowDriver::Key(uint32_t uKey, uint32_t uModifiers)
{
    const bool bHandled = KeyDown(uKey, uModifiers);
    KeyUp(uKey, uModifiers);
    return bHandled;
}

std::vector<Rect> WindowDriver::Paint()
{
    // Emptied first, so that only the rectangles of this painting are returned.
    m_platform.presentedRects.clear();
    m_pWindow->GetFrame()->PaintDirty();
    return m_platform.presentedRects;
}

uint32_t WindowDriver::Pixel(const Point& pos)
{
    Paint();
    return RGBOf(m_pWindow->GetDrawContext()->GetBuffer()->GetPixel(pos.m_x, pos.m_y));
}

std::vector<uint32_t> WindowDriver::Pixels()
{
    Paint();
    const shared_ptr<PixelBuffer> pBuffer = m_pWindow->GetDrawContext()->GetBuffer();
    std::vector<uint32_t> pixels;
    // Row by row from y = 0, so the pixel (x, y) is at index y * width + x.
    for (int y = 0; y < pBuffer->GetSize().m_yHeight; ++y)
    {
        for (int x = 0; x < pBuffer->GetSize().m_xWidth; ++x)
            pixels.push_back(RGBOf(pBuffer->GetPixel(x, y)));
    }
    return pixels;
}

} // namespace Testing
