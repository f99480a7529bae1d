/*
 * Puts a real X11 platform under test by embedding a frame in a foreign parent window and reading
 * back screen pixels and logged events. The rig's server comes up first, the platform is installed
 * on it, and a surface is then built in steps: host window, frame, probe as root window, native
 * window. Probes write what they receive to one shared log, which tests drain while the rig pumps
 * the main run loop. Opening the editor has to come before popups and prompts, because both use
 * its native view.
 */
#pragma once

#include "Support/UI/ProbeWindow.h"
#include "Support/X11/X11Rig.h"
#include "UI/Core/Canvas.h"
#include "UI/Native/PlatformSupportFactory.h"
#include "UI/Native/X11/InstallX11Platform.h"
#include "Util/System/Clipboard.h"
#include "Util/System/RunLoop.h"

#include <gtest/gtest.h>

namespace Testing
{

/// Tells more of each event than a plain probe.
class InputProbe : public ProbeWindow
{
public:
    using ProbeWindow::ProbeWindow;

    // Captures the mouse before logging, so that moves and the release still reach this probe when
    // the pointer leaves it.
    bool OnMouseDown(const UI::Point& pos, uint32_t uFlags) override
    {
        GetFrame()->SetCapture(this);
        return Hear("down" + Describe(uFlags), pos);
    }
    bool OnMouseUp(const UI::Point& pos, uint32_t) override
    {
        GetFrame()->ReleaseCapture();
        return Hear("up", pos);
    }
    bool OnMouseDoubleClick(const UI::Point& pos, uint32_t) override { return Hear("double", pos); }
    bool OnMouseMove(const UI::Point& pos, uint32_t uFlags) override { return Hear("move" + Describe(uFlags), pos); }
    bool OnKeyDown(uint32_t uKey, uint32_t uModifiers, bool) override
    {
        return Hear("key " + std::to_string(uKey) + Describe(uModifiers));
    }

private:
    // Zero flags add nothing, so a plain press logs "down" and one with flags 4 logs "down+4".
    static std::string Describe(uint32_t uFlags) { return uFlags != 0 ? "+" + std::to_string(uFlags) : ""; }
};

/// The real platform on a server of the test's own, with a frame embedded in a host's window.
class X11Fixture : public testing::Test
{
protected:
    using Area = X11Rig::Area;
    using Button = X11Rig::Button;
    using Lines = EventLog::Lines;

    static constexpr Area kParent{100, 50, 400, 300};
    static constexpr uint32_t kTeal = 0x108080;
    static constexpr uint32_t kPlum = 0x803060;

    /// A host window filled by one probe.
    struct Surface
    {
        UI::NativeView View() const { return pHost->GetNativeView(); }
        UI::Frame* Frame() const { return pHost->GetFrame(); }

        scoped_ptr<UI::Native::HostWindow> pHost;
        InputProbe* pProbe = nullptr;
    };

    // The members are built before this body runs, so the rig exists by the time the platform is
    // installed.
    X11Fixture() { UI::Native::InstallX11Platform(); }
    ~X11Fixture() override
    {
        // The body runs before the members are destroyed, so the watchdog can still take the note.
        x11.GetWatchdog().Note("closing the test's windows");
        UI::Native::PlatformSupportFactory::SetInstance(nullptr);
        Util::Clipboard::SetBackend(nullptr);
    }

    // Leaves the native window uncreated: the caller picks parent, owner, rect and style through
    // Create(). The probe is 400 by 300 whatever size the window gets later.
    Surface MakeSurface(const char* pszName, uint32_t color)
    {
        Surface surface{UI::Native::PlatformSupportFactory::CreateHostWindow(&canvas, pszName, nullptr, &settings)};
        const UI::Rect bounds = UI::Rect::FromSize({kParent.width, kParent.height});
        surface.Frame()->SetClientRect(bounds);
        surface.pProbe = new InputProbe(log, surface.Frame(), nullptr, pszName, bounds);
        surface.pProbe->SetColor(color);
        surface.Frame()->SetRootWindow(surface.pProbe);
        surface.Frame()->SetPaintingEnabled(true);
        return surface;
    }

    void OpenEditor()
    {
        parent = x11.CreateParent(kParent);
        editor = MakeSurface("editor", kTeal);
        editor.pHost->Create({.parentView = parent, .rect = editor.Frame()->GetBounds()});
        // Waits for the first paint to reach the screen at the parent's corner. A failure here
        // returns from this helper alone, but GoogleTest then skips the test body if the call came
        // from SetUp().
        ASSERT_TRUE(Shows(kParent.x, kParent.y, kTeal));
    }

    /// One that closes when it loses the keyboard, as a combo box's does.
    Surface OpenPopup()
    {
        Surface popup = MakeSurface("popup", kPlum);
        // Connected before Create() shows the window, so that a loss of focus right after showing
        // is caught too.
        Object::Connect(popup.pHost.get(), "2sigLostFocus()", popup.pHost.get(), "1slotPostClose()");
        popup.pHost->Create({.ownerView = editor.View(),
                             .rect = UI::Rect::FromXYWH(200, 100, 80, 60),
                             .bShow = true,
                             .style = UI::kPopupWindowStyle});
        UI::Native::PlatformSupportFactory::MakePopupWindow(popup.pHost.get());
        return popup;
    }

    /// Runs `user` inside the modal loop that `prompt` opens, and returns the prompt's answer.
    template <class Prompt>
    auto Answer(Prompt prompt, std::function<void()> user)
    {
        constexpr unsigned kGiveUpMs = 20000;
        const Watchdog::Stage stage(x11.GetWatchdog(), "in a prompt's modal loop");
        // Both timers are set before the prompt blocks, since its modal loop has to run them. They
        // live until prompt() has returned.
        const Util::RunLoop::Timer act({}, std::move(user));
        const Util::RunLoop::Timer giveUp({.delayMs = kGiveUpMs}, [this] {
            ADD_FAILURE() << "the prompt is still open";
            x11.KillClient(editor.View());
        });
        return prompt();
    }

    bool Shows(int x, int y, uint32_t color)
    {
        return x11.WaitFor([&] { return x11.Pixel(x, y) == color; });
    }

    /// What the probes hear next: at least `uCount` lines, and any that follow at once.
    Lines Heard(size_t uCount)
    {
        Lines lines;
        // Appends instead of replacing, so that lines which arrive over several polls add up to
        // the count.
        const auto collect = [&] {
            std::ranges::move(log.Take(), std::back_inserter(lines));
            return lines.size() >= uCount;
        };
        x11.WaitFor(collect);
        // Settling and collecting once more brings in surplus lines, which a wait that stops at
        // the count would miss. The wait's result is ignored because a shortfall shows in the
        // returned lines.
        x11.Settle();
        collect();
        return lines;
    }

    X11Rig x11{[] { Util::RunLoop::Main().RunOnce(); }};
    Util::Preferences settings{"com.qvortex.Test"};
    UI::Canvas canvas{"Test", 1, 0, String(), "UI/Layout"};
    EventLog log;
    X11Rig::WindowId parent = 0;
    // Declared last and so destroyed first, while the log, canvas and settings that it was given
    // still exist.
    Surface editor;
};

/// Runs each test with and without a window manager, the editor open.
class AnyDesktopFixture : public X11Fixture, public testing::WithParamInterface<bool>
{
public:
    static std::string NameOf(const testing::TestParamInfo<bool>& info)
    {
        return info.param ? "WithWindowManager" : "Bare";
    }

protected:
    void SetUp() override
    {
        // The window manager has to be running before the editor and any dialog appear.
        if (GetParam())
            x11.StartWindowManager();
        OpenEditor();
    }

    /// Waits until it is on the screen and has the keyboard.
    Area AwaitDialog(const char* pszTitle)
    {
        X11Rig::WindowId window = 0;
        // Looks the window up again at each poll, as it may not exist yet, and accepts it once it
        // also holds the focus.
        EXPECT_TRUE(x11.WaitFor([&] { return (window = x11.FindWindow(pszTitle)) != 0 && x11.GetFocus() == window; }));
        x11.Settle();
        // A window without an area gives an empty one, so the caller's comparison fails instead of
        // the access.
        return x11.GetArea(window).value_or(Area{});
    }
};

} // namespace Testing
