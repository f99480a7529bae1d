#pragma once

#include <cstdint>

namespace UI
{

enum class MouseEvent
{
    Down,
    Up,
    DoubleClick,
    RightDown,
    RightUp,
    RightDoubleClick,
    Move,
    Wheel
};

enum class KeyEvent
{
    Down,
    Up,
    Char
};

/// The buttons in a mouse event's flags. The native layer never sets the left one: a widget that follows a drag takes
/// the capture.
namespace MouseButton
{
inline constexpr uint32_t kLeft = 1;
inline constexpr uint32_t kMiddle = 2;
inline constexpr uint32_t kRight = 4;
} // namespace MouseButton

/// The modifier keys in a mouse event's flags and in a key event's modifiers.
namespace Modifier
{
inline constexpr uint32_t kControl = 8; ///< The Super key.
inline constexpr uint32_t kShift = 16;
inline constexpr uint32_t kCommand = 32; ///< The Ctrl key.
inline constexpr uint32_t kOption = 64;  ///< The Alt key; only menu shortcuts carry it.
} // namespace Modifier

/// The delta of one notch of the mouse wheel; away from the user is positive.
inline constexpr int kWheelNotch = 120;

} // namespace UI
