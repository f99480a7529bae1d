/*
 * Turns X key events into the toolkit's key codes, modifier bits and typed text. Translate and
 * Type both read the symbol through SymbolOf but keep separate state: Translate updates the set of
 * keys that are down, Type the composer's pending sequence. The composer is loaded on first use,
 * and without one a key still types its own character.
 */
#include "UI/Native/X11/Input/Keyboard.h"

#include "UI/Native/Keys.h"
#include "Util/Text/Unicode.h"

#include <climits>
#include <cstdlib>

namespace UI::Native::X11
{

namespace
{

// Ctrl becomes kCommand and Mod4 becomes kControl, so Ctrl+Shift reads as kCommand | kShift. State
// bits that are not listed, such as LockMask or Mod5Mask, are dropped, and so do not make a
// shortcut of a key in Type.
constexpr std::pair<unsigned, uint32_t> kModifierMasks[] = {{ShiftMask, Modifier::kShift},
                                                            {ControlMask, Modifier::kCommand},
                                                            {Mod1Mask, Modifier::kOption},
                                                            {Mod4Mask, Modifier::kControl}};

struct SpecialKey
{
    KeySym symbol;
    KeySym alternative;
    uint32_t uKey;
};

// The second symbol is the keypad's version of the key, or for Tab what Shift+Tab gives; a key
// without one repeats its first. The keypad's Enter must be caught here, since as a character it
// is the same carriage return as the main one.
constexpr SpecialKey kSpecialKeys[] = {
    {XK_BackSpace, XK_BackSpace, Key::kBackspace},
    {XK_Tab, XK_ISO_Left_Tab, Key::kTab},
    {XK_KP_Enter, XK_KP_Enter, Key::kKeypadEnter},
    {XK_Page_Up, XK_KP_Page_Up, Key::kPageUp},
    {XK_Page_Down, XK_KP_Page_Down, Key::kPageDown},
    {XK_End, XK_KP_End, Key::kEnd},
    {XK_Home, XK_KP_Home, Key::kHome},
    {XK_Left, XK_KP_Left, Key::kLeft},
    {XK_Up, XK_KP_Up, Key::kUp},
    {XK_Right, XK_KP_Right, Key::kRight},
    {XK_Down, XK_KP_Down, Key::kDown},
    {XK_Insert, XK_KP_Insert, Key::kInsert},
    {XK_Delete, XK_KP_Delete, Key::kDelete},
};

constexpr const char* kFallbackLocale = "en_US.UTF-8";
constexpr char32_t kDeleteCharacter = 0x7F;
constexpr size_t kMaxComposedBytes = 64;

const char* UserLocale()
{
    // The order in which POSIX lets these override one another. A variable that is set but empty
    // counts as unset.
    for (const char* pszVariable : {"LC_ALL", "LC_CTYPE", "LANG"})
    {
        if (const char* pszValue = std::getenv(pszVariable); pszValue && *pszValue)
            return pszValue;
    }
    return kFallbackLocale;
}

String TextOf(KeySym symbol)
{
    const char32_t character = Xlib().xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(symbol));
    // A symbol without a character converts to 0, so it ends here along with Return, Tab and
    // Escape: none of them types text.
    if (character < U' ' || character == kDeleteCharacter)
        return {};
    return String(Util::Unicode::EncodeUTF8({&character, 1}).value_or(""));
}

} // namespace

uint32_t ModifiersOf(unsigned uState)
{
    uint32_t uModifiers = 0;
    for (const auto& [uMask, uModifier] : kModifierMasks)
    {
        if ((uState & uMask) != 0)
            uModifiers |= uModifier;
    }
    return uModifiers;
}

uint32_t KeySymToKeyCode(KeySym symbol)
{
    for (const SpecialKey& key : kSpecialKeys)
    {
        if (symbol == key.symbol || symbol == key.alternative)
            return key.uKey;
    }
    // Relies on the codes from kF1 on being consecutive: XK_F3 gives kF1 + 2.
    if (symbol >= XK_F1 && symbol <= XK_F24)
        return Key::kF1 + static_cast<uint32_t>(symbol - XK_F1);
    return CharToKeyCode(Xlib().xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(symbol)));
}

Keyboard::Keyboard(const Connection& connection)
{
    // A held key then repeats its press alone, with no release in between.
    Xlib().XkbSetDetectableAutoRepeat(connection.GetDisplay(), True, nullptr);
}

KeySym Keyboard::SymbolOf(XKeyEvent event)
{
    // With Ctrl held, Xlib answers with the Latin letter of another group when the active one has none, so that
    // shortcuts keep working on a Cyrillic layout. Hence the state goes in whole.
    KeySym symbol = NoSymbol;
    // Only the symbol is wanted, so no text buffer is passed. Xlib takes a pointer to a mutable
    // event, which the by-value parameter provides.
    Xlib().XLookupString(&event, nullptr, 0, &symbol, nullptr);
    return symbol;
}

KeyInput Keyboard::Translate(const XKeyEvent& event)
{
    const bool bDown = event.type == KeyPress;
    // The old bit must be read before the next line overwrites it. Press, press, release gives
    // bRepeat false, true, false.
    const bool bRepeat = bDown && m_keysDown[event.keycode];
    m_keysDown[event.keycode] = bDown;
    return {.type = bDown ? KeyEvent::Down : KeyEvent::Up,
            .uKey = KeySymToKeyCode(SymbolOf(event)),
            .uModifiers = ModifiersOf(event.state),
            .bRepeat = bRepeat};
}

std::optional<String> Keyboard::Type(const XKeyEvent& event)
{
    // Returns before the composer is fed, so a shortcut leaves a pending dead key as it was.
    if ((ModifiersOf(event.state) & ~Modifier::kShift) != 0)
        return String();

    const KeySym symbol = SymbolOf(event);
    xkb_compose_state* pComposer = GetComposer();
    if (pComposer && symbol == XK_BackSpace && Xlib().xkb_compose_state_get_status(pComposer) == XKB_COMPOSE_COMPOSING)
    {
        // The accent is not yet in the text, so taking it back must not erase what is.
        Xlib().xkb_compose_state_reset(pComposer);
        return std::nullopt;
    }
    // The composer ignores modifier keys, so pressing Shift between an accent and its letter does
    // not break the sequence. TextOf then finds no character for Shift.
    if (!pComposer ||
        Xlib().xkb_compose_state_feed(pComposer, static_cast<xkb_keysym_t>(symbol)) == XKB_COMPOSE_FEED_IGNORED)
        return TextOf(symbol);

    switch (Xlib().xkb_compose_state_get_status(pComposer))
    {
    case XKB_COMPOSE_COMPOSING:
        return String();
    case XKB_COMPOSE_COMPOSED:
    {
        std::array<char, kMaxComposedBytes> text{};
        Xlib().xkb_compose_state_get_utf8(pComposer, text.data(), text.size());
        return String(text.data());
    }
    // Either no sequence was under way or this key broke one. In both cases the key types itself,
    // and the broken sequence is lost.
    default:
        return TextOf(symbol);
    }
}

void Keyboard::CancelComposing()
{
    if (m_pComposer)
        Xlib().xkb_compose_state_reset(m_pComposer.get());
}

// Key code 38, for example, is bit 6 of byte 4. A key found down here counts as held, so its next
// press is reported as a repeat.
void Keyboard::Resynchronize(const XKeymapEvent& event)
{
    // The event has no first byte, as no key has so low a code.
    for (size_t uCode = CHAR_BIT; uCode < m_keysDown.size(); ++uCode)
        m_keysDown[uCode] = (event.key_vector[uCode / CHAR_BIT] >> (uCode % CHAR_BIT) & 1) != 0;
}

xkb_compose_state* Keyboard::GetComposer()
{
    // The flag is set before anything can fail, so a failed load is not tried again at every key
    // press.
    if (std::exchange(m_bComposerLoaded, true))
        return m_pComposer.get();

    const Owned<xkb_context, &XLibraries::xkb_context_unref> pContext(
        Xlib().xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES));
    if (!pContext)
        return nullptr;
    Xlib().xkb_context_set_log_level(pContext.get(), XKB_LOG_LEVEL_CRITICAL);

    // Falls back when the user's locale has no compose table. The context and table may be
    // released on return, since the compose state holds its own reference to the table, and the
    // table to the context.
    for (const char* pszLocale : {UserLocale(), kFallbackLocale})
    {
        const Owned<xkb_compose_table, &XLibraries::xkb_compose_table_unref> pTable(
            Xlib().xkb_compose_table_new_from_locale(pContext.get(), pszLocale, XKB_COMPOSE_COMPILE_NO_FLAGS));
        if (pTable)
        {
            m_pComposer.reset(Xlib().xkb_compose_state_new(pTable.get(), XKB_COMPOSE_STATE_NO_FLAGS));
            break;
        }
    }
    return m_pComposer.get();
}

} // namespace UI::Native::X11
