/*
 * Describes one top-level window to the window manager and compositor through properties on the X
 * server. Nothing is cached here: the setters turn their arguments into atoms or numbers and write
 * them, and the maximized state is read back from the server when asked for. Property and value
 * names become atoms through the connection, while the older hints with a structure of their own
 * go through Xlib calls.
 */
#include "UI/Native/X11/Server/WindowHints.h"

#include "Util/Text/PlatformString.h"

namespace UI::Native::X11
{

namespace
{

using namespace std::string_view_literals;

// Indexed by the value of Role, so both must keep the same order: Role::Popup is 3 and picks
// _NET_WM_WINDOW_TYPE_POPUP_MENU.
constexpr const char* kRoleNames[] = {"_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_UTILITY",
                                      "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_POPUP_MENU",
                                      "_NET_WM_WINDOW_TYPE_TOOLTIP"};
constexpr const char* kState = "_NET_WM_STATE";
constexpr const char* kMaximizedAcross = "_NET_WM_STATE_MAXIMIZED_HORZ";
constexpr const char* kMaximizedDown = "_NET_WM_STATE_MAXIMIZED_VERT";
constexpr unsigned long kRequestFromApplication = 1;

/// The bits of _MOTIF_WM_HINTS, the only way to choose a title bar's buttons.
namespace Motif
{
// Belongs in the first word of the property, the others in the second. There, bit 0 would mean all
// functions except those listed.
constexpr unsigned long kHasFunctions = 1 << 0;
constexpr unsigned long kResize = 1 << 1;
constexpr unsigned long kMove = 1 << 2;
constexpr unsigned long kMinimize = 1 << 3;
constexpr unsigned long kMaximize = 1 << 4;
constexpr unsigned long kClose = 1 << 5;
} // namespace Motif

} // namespace

void WindowHints::Introduce(NativeView owner) const
{
    Display* pDisplay = m_connection.GetDisplay();
    XWMHints hints{.flags = InputHint | StateHint, .input = True, .initial_state = NormalState};
    Xlib().XSetWMHints(pDisplay, m_window, &hints);
    // Without this protocol a window manager closes the window by cutting the client's connection
    // instead of sending a message.
    SetAtoms("WM_PROTOCOLS", {"WM_DELETE_WINDOW"});
    // WM_CLASS holds two strings, instance and class, each with its own terminator. The sv literal
    // keeps the embedded nulls, 18 bytes in all; a plain C string would end after the first name.
    m_connection.SetProperty(m_window, XA_WM_CLASS, XA_STRING, "fractavo\0Fractavo\0"sv);
    if (owner != kNone)
        Xlib().XSetTransientForHint(pDisplay, m_window, m_connection.GetTopLevel(owner));
}

void WindowHints::SetRole(Role role) const
{
    SetAtoms("_NET_WM_WINDOW_TYPE", {kRoleNames[static_cast<size_t>(role)]});
    if (role == Role::Dialog)
        SetAtoms(kState, {"_NET_WM_STATE_MODAL"});
}

void WindowHints::StartMaximized() const
{
    // Window managers read this property when the window is mapped. Once it is shown, a change of
    // state has to be requested by message instead.
    SetAtoms(kState, {kMaximizedAcross, kMaximizedDown});
}

void WindowHints::SetTitle(const String& strTitle) const
{
    const std::string title = Util::ToPlatformText(strTitle);
    for (const Atom name : {Atom{XA_WM_NAME}, m_connection.GetAtom("_NET_WM_NAME")})
        m_connection.SetProperty(m_window, name, m_connection.GetAtom("UTF8_STRING"), title);
}

void WindowHints::SetDecorations(const HostWindowStyle& style) const
{
    // Maximizing also needs a resizable window. A fixed-size one with all three buttons gets 4 + 8
    // + 32 = 44: move, minimize and close.
    const unsigned long functions = Motif::kMove | (style.m_bResizable ? Motif::kResize : 0) |
                                    (style.m_bMinimizeButton ? Motif::kMinimize : 0) |
                                    (style.m_bResizable && style.m_bMaximizeButton ? Motif::kMaximize : 0) |
                                    (style.m_bCloseButton ? Motif::kClose : 0);
    const Atom name = m_connection.GetAtom("_MOTIF_WM_HINTS");
    // The words are flags, functions, decorations, input mode and status. Only functions are
    // flagged as present, so the zero for decorations does not strip the title bar.
    m_connection.SetProperty(m_window, name, name, {Motif::kHasFunctions, functions, 0, 0, 0});
}

void WindowHints::SetSizeLimits(const Size& minimum, const Size& maximum) const
{
    XSizeHints hints{.flags = USPosition | PPosition | PMinSize | PMaxSize | PWinGravity,
                     .min_width = minimum.m_xWidth,
                     .min_height = minimum.m_yHeight,
                     .max_width = maximum.m_xWidth,
                     .max_height = maximum.m_yHeight,
                     .win_gravity = StaticGravity};
    Xlib().XSetWMNormalHints(m_connection.GetDisplay(), m_window, &hints);
}

void WindowHints::SetOpacity(float fOpacity) const
{
    // Computed in double because a float would round UINT32_MAX up to 2^32, which no longer fits
    // in 32 bits at full opacity. An opacity of 0.5 gives 2147483647.
    const auto opacity = static_cast<unsigned long>(std::clamp<double>(fOpacity, 0.0, 1.0) * UINT32_MAX);
    m_connection.SetProperty(m_window, m_connection.GetAtom("_NET_WM_WINDOW_OPACITY"), XA_CARDINAL,
                             std::vector{opacity});
}

void WindowHints::RequestActivation() const
{
    // A request that the window manager may decline, as it decides which window gets the focus.
    m_connection.AskWindowManager(m_window, "_NET_ACTIVE_WINDOW", {kRequestFromApplication, CurrentTime});
}

bool WindowHints::IsMaximized() const
{
    // A window maximized along one axis only does not count.
    const Property state = m_connection.GetProperty(m_window, m_connection.GetAtom(kState));
    return state.Holds(m_connection.GetAtom(kMaximizedAcross)) && state.Holds(m_connection.GetAtom(kMaximizedDown));
}

void WindowHints::SetAtoms(const char* pszProperty, std::initializer_list<const char*> names) const
{
    std::vector<Atom> atoms;
    for (const char* pszName : names)
        atoms.push_back(m_connection.GetAtom(pszName));
    m_connection.SetProperty(m_window, m_connection.GetAtom(pszProperty), XA_ATOM, atoms);
}

} // namespace UI::Native::X11
