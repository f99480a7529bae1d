#pragma once

// Xlib, without those of its macros that are everyday words. Its Window and Cursor are hidden by the toolkit's classes
// of the same names, so a window is a NativeView here and a cursor an XID.

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#undef Always
#undef Bool
#undef None
#undef Status

#include <memory>

namespace UI::Native::X11
{

/// No window, atom, cursor or other resource.
inline constexpr XID kNone = 0;

/// Owns what a C library has allocated and `Free` releases.
template <class T, auto Free = XFree>
struct Freer
{
    void operator()(T* p) const { Free(p); }
};

template <class T, auto Free = XFree>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

} // namespace UI::Native::X11
