/*
 * Checks that the X libraries open under their default names and that one unsuitable library fails
 * the whole set.
 */
#include "UI/Native/X11/Server/Xlib.h"

#include <gtest/gtest.h>

namespace UI::Native::X11
{
namespace
{

TEST(XLibraries, TakesOnlyLibrariesThatHoldEveryCallItMakes)
{
    const std::optional<XLibraries> calls = XLibraries::Open({});
    ASSERT_TRUE(calls);
    EXPECT_TRUE(calls->pX11 && calls->XOpenDisplay && calls->XcursorImageCreate && calls->XRRGetMonitors &&
                calls->xkb_compose_state_new);

    // The other names keep their defaults, so the failure is down to this one.
    EXPECT_FALSE(XLibraries::Open({.xrandr = "libfractavo-absent.so.1"}));
    // It loads, but holds none of the calls.
    EXPECT_FALSE(XLibraries::Open({.xkbcommon = "libm.so.6"}));
}

} // namespace
} // namespace UI::Native::X11
