#pragma once

#include "UI/Core/Input.h"
#include "UI/Graphics/Geometry.h"
#include "UI/Native/Keys.h"
#include "Util/Text/String.h"

namespace UI::Native::X11
{

struct MouseInput
{
    bool IsLeftPress() const { return type == MouseEvent::Down || type == MouseEvent::DoubleClick; }
    bool IsPress() const
    {
        return IsLeftPress() || type == MouseEvent::RightDown || type == MouseEvent::RightDoubleClick;
    }
    bool IsRelease() const { return type == MouseEvent::Up || type == MouseEvent::RightUp; }

    MouseEvent type = MouseEvent::Move;
    Point pos; ///< In the view that receives it.
    Point screenPos;
    uint32_t uFlags = 0; ///< Bits of MouseButton and Modifier.
    int wheelDelta = 0;
};

struct KeyInput
{
    bool Has(uint32_t uModifier) const { return (uModifiers & uModifier) != 0; }
    /// A fresh press of either key that confirms, and of the one that cancels. Holding one answers only once.
    bool IsReturn() const { return !bRepeat && (uKey == Key::kReturn || uKey == Key::kKeypadEnter); }
    bool IsEscape() const { return !bRepeat && uKey == Key::kEscape; }

    KeyEvent type = KeyEvent::Down;
    uint32_t uKey = 0;
    uint32_t uModifiers = 0; ///< Option among them.
    bool bRepeat = false;
    String strText; ///< What the key types. Only modal loops are told.
};

} // namespace UI::Native::X11
