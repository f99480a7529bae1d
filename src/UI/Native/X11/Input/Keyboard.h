#pragma once

#include "UI/Native/X11/Input/InputEvents.h"
#include "UI/Native/X11/Server/Connection.h"

#include <bitset>
#include <optional>
#include <xkbcommon/xkbcommon-compose.h>

namespace UI::Native::X11
{

/// The bits of UI::Modifier for the state in an event.
uint32_t ModifiersOf(unsigned uState);
/// Key::kNone if the symbol has no code.
uint32_t KeySymToKeyCode(KeySym symbol);

/// Reads key events: their codes, whether they repeat, and the text that they type. Dead keys are composed here, since
/// Xlib's input methods would need the process's locale, which is the host's.
class Keyboard : noncopyable
{
public:
    /// A bit for each of the server's key codes.
    using KeySet = std::bitset<256>;

    explicit Keyboard(const Connection& connection);

    static KeySym SymbolOf(XKeyEvent event);
    KeyInput Translate(const XKeyEvent& event);
    /// Feeds a key press to the composer. Empty for a shortcut, a control key and the start of a sequence; none for a
    /// key that only takes back a dead key, which nobody else should then see.
    std::optional<String> Type(const XKeyEvent& event);
    /// Forgets a dead key that still waits for its letter.
    void CancelComposing();
    /// Catches up with what was pressed and released while the keys went elsewhere.
    void Resynchronize(const XKeymapEvent& event);

private:
    xkb_compose_state* GetComposer();

    KeySet m_keysDown;
    bool m_bComposerLoaded = false;
    Owned<xkb_compose_state, &XLibraries::xkb_compose_state_unref> m_pComposer;
};

} // namespace UI::Native::X11
