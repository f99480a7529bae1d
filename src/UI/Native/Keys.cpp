#include "UI/Native/Keys.h"

#include "UI/Native/PlatformSupportFactory.h"

namespace UI
{

namespace
{

struct NamedKey
{
    uint32_t uKey;
    const char* pszName;
    char32_t character = 0;
};

constexpr char32_t kEnterCharacter = 0x03;
constexpr char32_t kBackTabCharacter = 0x19;
constexpr char32_t kEscapeCharacter = 0x1B;
constexpr char32_t kDeleteCharacter = 0x7F;

constexpr NamedKey kNamedKeys[] = {
    {Key::kBackspace, "Bkspce", kDeleteCharacter},
    {Key::kTab, "Tab", '\t'},
    {Key::kReturn, "Return", '\r'},
    {Key::kShift, "Shift"},
    {Key::kControl, "Ctrl"},
    {Key::kOption, "Alt"},
    {Key::kCapsLock, "CapsLock"},
    {Key::kEscape, "Esc", kEscapeCharacter},
    {Key::kSpace, "Space", ' '},
    {Key::kPageUp, "PageUp"},
    {Key::kPageDown, "PageDown"},
    {Key::kEnd, "End"},
    {Key::kHome, "Home"},
    {Key::kLeft, "Left Arrow"},
    {Key::kUp, "Up Arrow"},
    {Key::kRight, "Right Arrow"},
    {Key::kDown, "Down Arrow"},
    {Key::kInsert, "Ins"},
    {Key::kDelete, "Del"},
    {Key::kSemicolon, ";", ';'},
    {Key::kEquals, "=", '='},
    {Key::kComma, ",", ','},
    {Key::kMinus, "-", '-'},
    {Key::kPeriod, ".", '.'},
    {Key::kSlash, "/", '/'},
    {Key::kGrave, "`", '`'},
    {Key::kLeftBracket, "[", '['},
    {Key::kBackslash, "\\", '\\'},
    {Key::kRightBracket, "]", ']'},
    {Key::kQuote, "'", '\''},
    {Key::kKeypadEnter, "Enter", kEnterCharacter},
};

bool IsCapitalOrDigit(char32_t character)
{
    return (character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9');
}

/// The character by which its key is known. The colon has no key.
char32_t KeyCharacterOf(char32_t character)
{
    constexpr std::u32string_view kShifted = U"!@#$%^&*()_+{}|\"<>?~";
    constexpr std::u32string_view kUnshifted = U"1234567890-=[]\\',./`";

    if (character >= 'a' && character <= 'z')
        return character - 'a' + 'A';
    if (character == kBackTabCharacter)
        return '\t';
    const size_t uPlace = kShifted.find(character);
    return uPlace != std::u32string_view::npos ? kUnshifted[uPlace] : character;
}

const NamedKey* FindKey(uint32_t uKey)
{
    const NamedKey* pFound = std::ranges::find(kNamedKeys, uKey, &NamedKey::uKey);
    return pFound != std::end(kNamedKeys) ? pFound : nullptr;
}

bool IsModifierDown(uint32_t uModifier)
{
    return (Native::PlatformSupportFactory::GetInstance().GetModifiers() & uModifier) != 0;
}

} // namespace

uint32_t CharToKeyCode(char32_t character)
{
    const char32_t keyCharacter = KeyCharacterOf(character);
    if (IsCapitalOrDigit(keyCharacter))
        return keyCharacter;
    const NamedKey* pFound = std::ranges::find(kNamedKeys, keyCharacter, &NamedKey::character);
    return character != 0 && pFound != std::end(kNamedKeys) ? pFound->uKey : Key::kNone;
}

char32_t KeyCodeToChar(uint32_t uKey)
{
    if (IsCapitalOrDigit(uKey))
        return uKey;
    const NamedKey* pKey = FindKey(uKey);
    return pKey ? pKey->character : 0;
}

String GetKeyName(uint32_t uKey)
{
    if (IsCapitalOrDigit(uKey))
        return String(static_cast<char>(uKey));
    if (uKey >= Key::kF1 && uKey <= Key::kF24)
        return String("F%1").Arg(uKey - Key::kF1 + 1);
    const NamedKey* pKey = FindKey(uKey);
    return pKey ? pKey->pszName : "";
}

bool IsControlDown()
{
    return IsModifierDown(Modifier::kControl);
}

bool IsShiftDown()
{
    return IsModifierDown(Modifier::kShift);
}

bool IsAltDown()
{
    return IsModifierDown(Modifier::kOption);
}

bool IsCommandDown()
{
    return IsModifierDown(Modifier::kCommand);
}

bool IsCapsLockOn()
{
    return Native::PlatformSupportFactory::GetInstance().IsCapsLockOn();
}

bool IsScrollLockDown()
{
    return false;
}

} // namespace UI
