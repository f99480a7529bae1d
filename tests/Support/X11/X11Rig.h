#pragma once

#include "Support/Common/Watchdog.h"
#include "Support/X11/ChildProcess.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>

struct _XDisplay; // NOLINT: Xlib's own name, so that tests need not include its macros.

namespace Testing
{

/// An X server of the test's own, and a host's and a user's hands on it. DISPLAY points at it while the rig lives, so
/// declare it before whatever opens windows. It knows nothing of the code under test but how to pump it.
///
///     X11Rig x11([&] { instance.Idle(); });
///     const auto parent = x11.CreateParent({100, 50, 400, 300});
///     ...
///     x11.Click(120, 70);
///     EXPECT_TRUE(x11.WaitFor([&] { return x11.Pixel(120, 70) == 0xFFBA00; }));
///
/// Positions are on the screen. Input has reached the server when a call returns, but nothing is pumped: so input for
/// a modal loop is given from a timer, or before the pump that opens it.
///
/// A test that has not waited through the rig for a minute is stuck: its watchdog then ends the program and says
/// what the test was doing.
class X11Rig
{
public:
    using WindowId = unsigned long;

    struct Area
    {
        bool operator==(const Area&) const = default;

        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    enum class Button
    {
        Left = 1,
        Middle,
        Right,
        WheelUp,
        WheelDown
    };

    static constexpr Area kScreen{0, 0, 1280, 1024};

    explicit X11Rig(std::function<void()> pump = {});
    ~X11Rig();

    void SetPump(std::function<void()> pump) { m_pump = std::move(pump); }
    /// For naming the stages of a test, such as a modal loop, that the rig does not see.
    Watchdog& GetWatchdog() { return m_watchdog; }
    /// Pumps until the condition holds. False if it does not within some seconds.
    bool WaitFor(const std::function<bool()>& condition);
    /// Pumps until what has been done so far has had its effects, for showing that something does not happen.
    void Settle();

    // The host

    void StartWindowManager();
    /// A shown top-level window.
    WindowId CreateParent(const Area& area);
    void Destroy(WindowId window);
    /// The names of the keys that have gone down in the parents since the last call.
    std::vector<std::string> TakeParentKeys();
    /// Takes the clipboard and answers nobody, like a program that hangs.
    void HoldClipboard(WindowId window);
    /// Cuts off the program that made the window.
    void KillClient(WindowId window);

    // The user

    void Move(int x, int y);
    void Press(Button button = Button::Left);
    void Release(Button button = Button::Left);
    void Click(int x, int y, Button button = Button::Left);
    /// Keys go by their X11 names: "a", "Return", "eacute", "dead_acute". One that the layout lacks is added to it.
    void KeyDown(const std::string& name);
    void KeyUp(const std::string& name);
    /// A stroke such as "End" or "Control_L+Shift_L+z".
    void Key(const std::string& chord);
    /// ASCII only.
    void Type(const std::string& text);
    void Focus(WindowId window);
    /// Gives the keyboard layouts such as "us,ru" and makes the group at this index the active one, as a user's
    /// layout switch does.
    void SetLayouts(const std::string& layouts, int group);
    /// As the title bar's close button does.
    void RequestClose(WindowId window);

    // What can be seen

    /// 0xRRGGBB.
    uint32_t Pixel(int x, int y);
    /// Row by row, as Pixel.
    std::vector<uint32_t> Pixels(const Area& area);
    /// As a binary PPM file, for human eyes.
    void SaveScreenshot(const std::string& path, const Area& area = kScreen);
    /// None if the window is dead or not visible.
    std::optional<Area> GetArea(WindowId window);
    /// The visible children, lowest first; by default those of the root.
    std::vector<WindowId> GetChildren(WindowId window = 0);
    /// The visible window with this title, or 0.
    WindowId FindWindow(const std::string& title);
    WindowId GetFocus();
    /// Whether another program holds the pointer or the keyboard.
    bool IsGrabbed();

    _XDisplay* GetDisplay() const { return m_pDisplay; }

private:
    void AwaitWindowManager();
    void SendKey(const std::string& name, bool bDown);
    unsigned KeyCodeOf(unsigned long symbol);
    WindowId FindWindowIn(WindowId window, const std::string& title);

    Watchdog m_watchdog; ///< First, so that it also watches the server start and stop.
    ChildProcess m_server;
    std::unique_ptr<ChildProcess> m_pWindowManager;
    _XDisplay* m_pDisplay = nullptr;
    std::function<void()> m_pump;
    std::map<unsigned long, unsigned> m_addedKeys;
};

std::ostream& operator<<(std::ostream& stream, const X11Rig::Area& area);

} // namespace Testing
