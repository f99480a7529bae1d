/*
 * Loads the X libraries at run time and fills a table with the addresses of their functions. The
 * result is all or nothing: a table is handed out only when every library and every listed
 * function was found.
 */
#include "UI/Native/X11/Server/Xlib.h"

#include "Util/System/SharedLibrary.h"

namespace UI::Native::X11
{

std::optional<XLibraries> XLibraries::Open(const Names& names)
{
    using Util::SharedLibrary::OpenForGood;
    void* const pX11 = OpenForGood(names.x11);
    // Each library is tried only if the one before it loaded, so the last pointer alone tells
    // whether all four did.
    void* const pXcursor = pX11 ? OpenForGood(names.xcursor) : nullptr;
    void* const pXrandr = pXcursor ? OpenForGood(names.xrandr) : nullptr;
    void* const pXkbcommon = pXrandr ? OpenForGood(names.xkbcommon) : nullptr;
    if (!pXkbcommon)
        return std::nullopt;

    XLibraries calls;
    calls.pX11 = pX11;
    Util::SharedLibrary::Finder find;
// For XBell this becomes find(pX11, "XBell", calls.XBell), so a name added to a list in the header
// is looked up here too.
#define FRACTAVO_FIND_X11_CALL(name) find(pX11, #name, calls.name);
#define FRACTAVO_FIND_XCURSOR_CALL(name) find(pXcursor, #name, calls.name);
#define FRACTAVO_FIND_XRANDR_CALL(name) find(pXrandr, #name, calls.name);
#define FRACTAVO_FIND_XKBCOMMON_CALL(name) find(pXkbcommon, #name, calls.name);
    FRACTAVO_X11_CALLS(FRACTAVO_FIND_X11_CALL)
    FRACTAVO_XCURSOR_CALLS(FRACTAVO_FIND_XCURSOR_CALL)
    FRACTAVO_XRANDR_CALLS(FRACTAVO_FIND_XRANDR_CALL)
    FRACTAVO_XKBCOMMON_CALLS(FRACTAVO_FIND_XKBCOMMON_CALL)
#undef FRACTAVO_FIND_X11_CALL
#undef FRACTAVO_FIND_XCURSOR_CALL
#undef FRACTAVO_FIND_XRANDR_CALL
#undef FRACTAVO_FIND_XKBCOMMON_CALL
    if (!find.FoundAll())
        return std::nullopt;
    return calls;
}

const XLibraries* XLibraries::Get()
{
    // A failure is kept as well: later calls return null without trying again.
    static const std::optional<XLibraries> calls = Open({});
    return calls ? &*calls : nullptr;
}

} // namespace UI::Native::X11
