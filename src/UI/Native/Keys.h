#pragma once

#include "UI/Core/Input.h"
#include "Util/Text/String.h"

#include <cstdint>

namespace UI
{

/// Key codes. A letter's code is its capital and a digit's is the digit, as 'A' and '7'.
namespace Key
{
inline constexpr uint32_t kNone = 0;
inline constexpr uint32_t kBackspace = 8;
inline constexpr uint32_t kTab = 9;
inline constexpr uint32_t kReturn = 13;
inline constexpr uint32_t kShift = 16;
inline constexpr uint32_t kControl = 17;
inline constexpr uint32_t kOption = 18;
inline constexpr uint32_t kCapsLock = 20;
inline constexpr uint32_t kEscape = 27;
inline constexpr uint32_t kSpace = 32;
inline constexpr uint32_t kPageUp = 33;
inline constexpr uint32_t kPageDown = 34;
inline constexpr uint32_t kEnd = 35;
inline constexpr uint32_t kHome = 36;
inline constexpr uint32_t kLeft = 37;
inline constexpr uint32_t kUp = 38;
inline constexpr uint32_t kRight = 39;
inline constexpr uint32_t kDown = 40;
inline constexpr uint32_t kInsert = 45;
inline constexpr uint32_t kDelete = 46;
inline constexpr uint32_t kF1 = 112; ///< The other function keys follow in order.
inline constexpr uint32_t kF2 = 113;
inline constexpr uint32_t kF3 = 114;
inline constexpr uint32_t kF4 = 115;
inline constexpr uint32_t kF24 = 135;
inline constexpr uint32_t kSemicolon = 186;
inline constexpr uint32_t kEquals = 187;
inline constexpr uint32_t kComma = 188;
inline constexpr uint32_t kMinus = 189;
inline constexpr uint32_t kPeriod = 190;
inline constexpr uint32_t kSlash = 191;
inline constexpr uint32_t kGrave = 192;
inline constexpr uint32_t kLeftBracket = 219;
inline constexpr uint32_t kBackslash = 220;
inline constexpr uint32_t kRightBracket = 221;
inline constexpr uint32_t kQuote = 222;
inline constexpr uint32_t kKeypadEnter = 4096;
} // namespace Key

/// The key of a US keyboard that types `character`, shifted or not. Keys that type nothing, such as the arrows, are
/// the backend's to translate.
uint32_t CharToKeyCode(char32_t character);

/// What the key types; for a letter, its capital. 0 if nothing.
char32_t KeyCodeToChar(uint32_t uKey);

/// For display; empty for an unknown code.
String GetKeyName(uint32_t uKey);

/// The modifier keys as they were in the event that is being handled, or was handled last.
bool IsControlDown();
bool IsShiftDown();
bool IsAltDown();
bool IsCommandDown();
bool IsCapsLockOn();
bool IsScrollLockDown();

} // namespace UI
