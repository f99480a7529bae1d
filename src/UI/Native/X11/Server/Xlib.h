#pragma once

// Xlib and the libraries beside it, without those of its macros that are everyday words. Its Window and Cursor are
// hidden by the toolkit's classes of the same names, so a window is a NativeView here and a cursor an XID.

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#undef Always
#undef Bool
#undef None
#undef Status

#include <memory>
#include <optional>

namespace UI::Native::X11
{

#define FRACTAVO_X11_CALLS(CALL)                                                                                       \
    CALL(XBell)                                                                                                        \
    CALL(XChangeProperty)                                                                                              \
    CALL(XChangeWindowAttributes)                                                                                      \
    CALL(XCheckTypedWindowEvent)                                                                                       \
    CALL(XCloseDisplay)                                                                                                \
    CALL(XConvertSelection)                                                                                            \
    CALL(XCreateColormap)                                                                                              \
    CALL(XCreateFontCursor)                                                                                            \
    CALL(XCreateGC)                                                                                                    \
    CALL(XCreateWindow)                                                                                                \
    CALL(XDefineCursor)                                                                                                \
    CALL(XDeleteProperty)                                                                                              \
    CALL(XDestroyWindow)                                                                                               \
    CALL(XFillRectangle)                                                                                               \
    CALL(XFlush)                                                                                                       \
    CALL(XFree)                                                                                                        \
    CALL(XFreeCursor)                                                                                                  \
    CALL(XFreeGC)                                                                                                      \
    CALL(XGetGeometry)                                                                                                 \
    CALL(XGetSelectionOwner)                                                                                           \
    CALL(XGetWindowProperty)                                                                                           \
    CALL(XGrabKeyboard)                                                                                                \
    CALL(XGrabPointer)                                                                                                 \
    CALL(XIconifyWindow)                                                                                               \
    CALL(XInitImage)                                                                                                   \
    CALL(XInternAtom)                                                                                                  \
    CALL(XLookupString)                                                                                                \
    CALL(XLowerWindow)                                                                                                 \
    CALL(XMapRaised)                                                                                                   \
    CALL(XMatchVisualInfo)                                                                                             \
    CALL(XMoveResizeWindow)                                                                                            \
    CALL(XNextEvent)                                                                                                   \
    CALL(XNextRequest)                                                                                                 \
    CALL(XOpenDisplay)                                                                                                 \
    CALL(XPeekEvent)                                                                                                   \
    CALL(XPending)                                                                                                     \
    CALL(XPutBackEvent)                                                                                                \
    CALL(XPutImage)                                                                                                    \
    CALL(XQLength)                                                                                                     \
    CALL(XQueryPointer)                                                                                                \
    CALL(XQueryTree)                                                                                                   \
    CALL(XRefreshKeyboardMapping)                                                                                      \
    CALL(XSelectInput)                                                                                                 \
    CALL(XSendEvent)                                                                                                   \
    CALL(XSetForeground)                                                                                               \
    CALL(XSetIOErrorHandler)                                                                                           \
    CALL(XSetInputFocus)                                                                                               \
    CALL(XSetSelectionOwner)                                                                                           \
    CALL(XSetTransientForHint)                                                                                         \
    CALL(XSetWMHints)                                                                                                  \
    CALL(XSetWMNormalHints)                                                                                            \
    CALL(XSync)                                                                                                        \
    CALL(XTranslateCoordinates)                                                                                        \
    CALL(XUngrabKeyboard)                                                                                              \
    CALL(XUngrabPointer)                                                                                               \
    CALL(XUnmapWindow)                                                                                                 \
    CALL(XWithdrawWindow)                                                                                              \
    CALL(XkbGetState)                                                                                                  \
    CALL(XkbSetDetectableAutoRepeat)

#define FRACTAVO_XCURSOR_CALLS(CALL)                                                                                   \
    CALL(XcursorImageCreate)                                                                                           \
    CALL(XcursorImageDestroy)                                                                                          \
    CALL(XcursorImageLoadCursor)                                                                                       \
    CALL(XcursorLibraryLoadCursor)

#define FRACTAVO_XRANDR_CALLS(CALL)                                                                                    \
    CALL(XRRFreeMonitors)                                                                                              \
    CALL(XRRGetMonitors)                                                                                               \
    CALL(XRRQueryVersion)

#define FRACTAVO_XKBCOMMON_CALLS(CALL)                                                                                 \
    CALL(xkb_compose_state_feed)                                                                                       \
    CALL(xkb_compose_state_get_status)                                                                                 \
    CALL(xkb_compose_state_get_utf8)                                                                                   \
    CALL(xkb_compose_state_new)                                                                                        \
    CALL(xkb_compose_state_reset)                                                                                      \
    CALL(xkb_compose_state_unref)                                                                                      \
    CALL(xkb_compose_table_new_from_locale)                                                                            \
    CALL(xkb_compose_table_unref)                                                                                      \
    CALL(xkb_context_new)                                                                                              \
    CALL(xkb_context_set_log_level)                                                                                    \
    CALL(xkb_context_unref)                                                                                            \
    CALL(xkb_keysym_to_utf32)

/// The calls of Xlib, Xcursor, Xrandr and xkbcommon that the editor's windows make, each under its own name. A host
/// that never opens an editor needs none of them, and loading the four with the core, with the libraries they bring,
/// would cost its process about a millisecond: so they are loaded when the first connection opens, and stay for as
/// long as the process. Any thread.
struct XLibraries
{
    /// Null when one of the libraries or of their calls cannot be found. The first call loads them, once for all
    /// threads.
    static const XLibraries* Get();

    struct Names
    {
        const char* x11 = "libX11.so.6";
        const char* xcursor = "libXcursor.so.1";
        const char* xrandr = "libXrandr.so.2";
        const char* xkbcommon = "libxkbcommon.so.0";
    };
    /// The calls of the libraries of those names, or nothing when one does not load or lacks one of them.
    static std::optional<XLibraries> Open(const Names& names);

    /// Xlib itself, for a call whose header only a few may include, or that older versions lack.
    void* pX11 = nullptr;

// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument names a member, which takes no parentheses.
#define FRACTAVO_X_CALL(name) decltype(&::name) name = nullptr;
    FRACTAVO_X11_CALLS(FRACTAVO_X_CALL)
    FRACTAVO_XCURSOR_CALLS(FRACTAVO_X_CALL)
    FRACTAVO_XRANDR_CALLS(FRACTAVO_X_CALL)
    FRACTAVO_XKBCOMMON_CALLS(FRACTAVO_X_CALL)
#undef FRACTAVO_X_CALL
};

/// The calls, once a connection is open: nothing here is called before, and a connection opens only with them.
inline const XLibraries& Xlib()
{
    return *XLibraries::Get();
}

/// No window, atom, cursor or other resource.
inline constexpr XID kNone = 0;

/// Owns what a C library has allocated and `Free` releases.
template <class T, auto Free = &XLibraries::XFree>
struct Freer
{
    void operator()(T* p) const { (Xlib().*Free)(p); }
};

template <class T, auto Free = &XLibraries::XFree>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

} // namespace UI::Native::X11
