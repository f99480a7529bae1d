/*
 * Runs a private Xvfb and plays both the host and the user on it through the rig's own connection.
 * The constructor starts the server, points DISPLAY at it and connects; after that, input goes in
 * through XTEST, and windows and pixels are read back from the server. Requests that get no answer
 * are followed by XSync, so that the server has handled them when a method returns. `WaitFor` is
 * the one place that pumps the program under test and feeds the watchdog, and the other waits are
 * built on it.
 */
#include "Support/X11/X11Rig.h"

#include "Support/Common/Sandbox.h"

#include <chrono>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <utility>

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace Testing
{

namespace
{

using namespace std::chrono_literals;

constexpr auto kTimeLimit = 30s;
/// Longer than any wait of the rig's or a prompt's, so that those fail first, and with more to say.
constexpr auto kQuietLimit = 60s;
constexpr auto kPumpInterval = 1ms;
constexpr int kSettlePasses = 20;
constexpr uint32_t kRGBMask = 0xFFFFFF;

// "1280x1024x24": the last number is the depth, which gives pixels of eight bits per colour.
std::string ScreenFormat()
{
    return std::to_string(X11Rig::kScreen.width) + "x" + std::to_string(X11Rig::kScreen.height) + "x24";
}

XEvent MakeMessage(Display* pDisplay, Window window, const char* pszType)
{
    return {.xclient = {.type = ClientMessage,
                        .window = window,
                        .message_type = XInternAtom(pDisplay, pszType, False),
                        .format = 32}};
}

/// Windows come and go while we look at them. Errors on any other connection still end the process, as in a host.
Display* g_pRigDisplay = nullptr;
// What was installed before the rig: it gets the errors of other connections, and is put back at
// the end.
XErrorHandler g_defaultHandler = nullptr;

// Xlib ignores the result; what counts is that the handler returns. The failed request then has no
// effect, and its caller learns of it from a status or a null.
int OnError(Display* pDisplay, XErrorEvent* pError)
{
    return pDisplay == g_pRigDisplay ? 0 : g_defaultHandler(pDisplay, pError);
}

} // namespace

X11Rig::X11Rig(std::function<void()> pump)
    : m_watchdog(kQuietLimit, "starting the X server"),
      m_server({"Xvfb", "-displayfd", "1", "-screen", "0", ScreenFormat(), "-nolisten", "tcp", "-noreset"})
{
    // Xvfb writes its display number and a newline to descriptor 1 once it takes connections.
    // `Collect` is true if it has closed its output, so a server that dies at once is not waited
    // for until the time limit.
    WaitFor([&] { return m_server.Collect() || m_server.GetOutput().ends_with('\n'); });
    if (m_server.GetOutput().ends_with('\n'))
    {
        // `stoi` stops at the newline, so "99\n" becomes ":99".
        setenv("DISPLAY", (":" + std::to_string(std::stoi(m_server.GetOutput()))).c_str(), 1);
        m_pDisplay = XOpenDisplay(nullptr);
    }
    if (!m_pDisplay)
        throw std::runtime_error("cannot start Xvfb");

    g_pRigDisplay = m_pDisplay;
    g_defaultHandler = XSetErrorHandler(OnError);
    // Set only now, so that the wait for the server does not pump a program that has no display
    // yet.
    m_pump = std::move(pump);

    // The first fake key swaps the keyboard for XTEST's, and a slow test must not repeat keys.
    Key("Shift_L");
    XAutoRepeatOff(m_pDisplay);
    // The last pixel of the screen, (1279, 1023), where the pointer hovers over nothing that a
    // test opens elsewhere.
    Move(kScreen.width - 1, kScreen.height - 1);
    m_watchdog.Note("running the test");
}

// The window manager goes while its server still runs, and the error handler stays until the
// connection is closed. The server itself is a member and stops after this body, which is why its
// stage is noted last.
X11Rig::~X11Rig()
{
    m_watchdog.Note("stopping the window manager");
    m_pWindowManager.reset();
    m_watchdog.Note("closing the rig's connection");
    XCloseDisplay(m_pDisplay);
    XSetErrorHandler(g_defaultHandler);
    unsetenv("DISPLAY");
    m_watchdog.Note("stopping the X server");
}

bool X11Rig::WaitFor(const std::function<bool()>& condition)
{
    // The condition is tested before the first pump, so one that already holds costs no time, and
    // again after each pump.
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Fed before the pump, not during it: a pump that never returns leaves the watchdog
        // hungry, and that is how a stuck modal loop is found.
        m_watchdog.Pet();
        std::this_thread::sleep_for(kPumpInterval);
        if (m_pump)
            m_pump();
    }
    return true;
}

void X11Rig::Settle()
{
    // The count passes 20 at the 21st test, so the program is pumped 20 times, each time after the
    // server has caught up with the rig.
    int passes = 0;
    WaitFor([&] {
        XSync(m_pDisplay, False);
        return ++passes > kSettlePasses;
    });
}

// The host

void X11Rig::StartWindowManager()
{
    const Watchdog::Stage stage(m_watchdog, "starting the window manager");
    // It needs the system's themes, and takes requests only once it has run its start-up command.
    const std::string marker = Sandbox::PathOf("window-manager-started");
    m_pWindowManager = std::make_unique<ChildProcess>(std::vector<std::string>{
        "env", "-u", "XDG_DATA_DIRS", "openbox", "--sm-disable", "--startup", "touch " + marker});
    if (!WaitFor([&] { return access(marker.c_str(), F_OK) == 0; }))
        throw std::runtime_error("cannot start openbox");
}

X11Rig::WindowId X11Rig::CreateParent(const Area& area)
{
    const Window window = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), area.x, area.y, area.width,
                                              area.height, 0, 0, 0);
    // The position counts as the user's choice, which a window manager respects, and static
    // gravity applies it to the window itself instead of the frame put round it. The wait below
    // compares just that position.
    XSizeHints hints{.flags = USPosition | PWinGravity, .win_gravity = StaticGravity};
    XSetWMNormalHints(m_pDisplay, window, &hints);
    // Without this the server would not report the keys that `TakeParentKeys` looks for.
    XSelectInput(m_pDisplay, window, KeyPressMask);
    XMapWindow(m_pDisplay, window);
    WaitFor([&] { return GetArea(window) == area; });
    return window;
}

void X11Rig::Destroy(WindowId window)
{
    XDestroyWindow(m_pDisplay, window);
    XSync(m_pDisplay, False);
}

std::vector<std::string> X11Rig::TakeParentKeys()
{
    XSync(m_pDisplay, False);
    std::vector<std::string> names;
    // This takes the key presses of all the rig's windows and leaves other events in the queue.
    // Index 0 is the symbol without Shift, so Shift and A is reported as "Shift_L" and then "a".
    for (XEvent event; XCheckTypedEvent(m_pDisplay, KeyPress, &event);)
        names.emplace_back(XKeysymToString(XLookupKeysym(&event.xkey, 0)));
    return names;
}

void X11Rig::HoldClipboard(WindowId window)
{
    // Requests for the contents now come to the rig's connection, where nothing answers them.
    XSetSelectionOwner(m_pDisplay, XInternAtom(m_pDisplay, "CLIPBOARD", False), window, CurrentTime);
    XSync(m_pDisplay, False);
}

void X11Rig::KillClient(WindowId window)
{
    XKillClient(m_pDisplay, window);
    XSync(m_pDisplay, False);
}

// The user

void X11Rig::Move(int x, int y)
{
    XTestFakeMotionEvent(m_pDisplay, 0, x, y, CurrentTime);
    XSync(m_pDisplay, False);
}

void X11Rig::Press(Button button)
{
    XTestFakeButtonEvent(m_pDisplay, static_cast<unsigned>(button), True, CurrentTime);
    XSync(m_pDisplay, False);
    if (m_pWindowManager)
        AwaitWindowManager();
}

/// It intercepts each press and loses those that come before it has passed the last one on. It takes its events in
/// order, so an answer to a question shows that it has.
void X11Rig::AwaitWindowManager()
{
    const Watchdog::Stage stage(m_watchdog, "waiting for the window manager to pass a press on");
    const Window root = DefaultRootWindow(m_pDisplay);
    // Never shown, and the rig sets no property on it, so the first property change is the window
    // manager's answer.
    const Window window = XCreateSimpleWindow(m_pDisplay, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(m_pDisplay, window, PropertyChangeMask);
    XEvent event = MakeMessage(m_pDisplay, window, "_NET_REQUEST_FRAME_EXTENTS");
    // Only one client can select this mask on the root, and that is the window manager, so the
    // question goes to it alone.
    XSendEvent(m_pDisplay, root, False, SubstructureRedirectMask, &event);

    // The pump is set aside during this wait: the program under test must not handle the press
    // before the caller pumps.
    const std::function<void()> pump = std::exchange(m_pump, nullptr);
    WaitFor([&] { return XCheckTypedWindowEvent(m_pDisplay, window, PropertyNotify, &event); });
    m_pump = pump;
    Destroy(window);
}

void X11Rig::Release(Button button)
{
    XTestFakeButtonEvent(m_pDisplay, static_cast<unsigned>(button), False, CurrentTime);
    XSync(m_pDisplay, False);
}

void X11Rig::Click(int x, int y, Button button)
{
    Move(x, y);
    Press(button);
    Release(button);
}

void X11Rig::KeyDown(const std::string& name)
{
    SendKey(name, true);
}

void X11Rig::KeyUp(const std::string& name)
{
    SendKey(name, false);
}

void X11Rig::Key(const std::string& chord)
{
    // Each key is held while the rest of the chord is struck: "Control_L+z" is Control down, z
    // down, z up, Control up. As '+' separates the keys, the plus key goes by its name, "plus".
    const size_t uPlus = chord.find('+');
    KeyDown(chord.substr(0, uPlus));
    if (uPlus != std::string::npos)
        Key(chord.substr(uPlus + 1));
    KeyUp(chord.substr(0, uPlus));
}

void X11Rig::Type(const std::string& text)
{
    for (const unsigned char character : text)
    {
        // Symbols of printable ASCII have the value of the character. The key for 'A' gives 'a'
        // without Shift, which differs, so "Shift_L+A" is struck; for 'a' they agree and no Shift
        // is needed.
        const bool bShifted = XkbKeycodeToKeysym(m_pDisplay, KeyCodeOf(character), 0, 0) != character;
        Key(std::string(bShifted ? "Shift_L+" : "") + XKeysymToString(character));
    }
}

void X11Rig::SendKey(const std::string& name, bool bDown)
{
    // An unknown name throws before anything is sent.
    const KeySym symbol = XStringToKeysym(name.c_str());
    if (symbol == NoSymbol)
        throw std::invalid_argument("no such key: " + name);
    XTestFakeKeyEvent(m_pDisplay, KeyCodeOf(symbol), bDown, CurrentTime);
    XSync(m_pDisplay, False);
}

unsigned X11Rig::KeyCodeOf(unsigned long symbol)
{
    // A symbol that was added keeps its code, so that its press and release are of the same key
    // and it does not use up a second one.
    if (m_addedKeys.contains(symbol))
        return m_addedKeys.at(symbol);
    if (const KeyCode code = XKeysymToKeycode(m_pDisplay, symbol))
        return code;

    // The highest codes are media keys, which no test needs.
    int lowest = 0;
    int highest = 0;
    XDisplayKeycodes(m_pDisplay, &lowest, &highest);
    // Counts down from the top: with codes up to 255, the first added symbol gets 255 and the next
    // 254.
    const int code = highest - static_cast<int>(m_addedKeys.size());
    XChangeKeyboardMapping(m_pDisplay, code, 1, &symbol, 1);
    return m_addedKeys[symbol] = code;
}

void X11Rig::Focus(WindowId window)
{
    XSetInputFocus(m_pDisplay, window, RevertToParent, CurrentTime);
    XSync(m_pDisplay, False);
}

void X11Rig::SetLayouts(const std::string& layouts, int group)
{
    ChildProcess setter({"setxkbmap", "-layout", layouts});
    // The end of its output stands for the end of the program.
    if (!WaitFor([&] { return setter.Collect(); }))
        throw std::runtime_error("setxkbmap does not finish");

    // The server wraps a group that the keyboard lacks, so this also shows whether the layouts were set.
    XkbLockGroup(m_pDisplay, XkbUseCoreKbd, static_cast<unsigned>(group));
    XkbStateRec state{};
    XkbGetState(m_pDisplay, XkbUseCoreKbd, &state);
    // With "us" alone, group 1 wraps to 0 and this throws.
    if (state.locked_group != group)
        throw std::runtime_error("cannot switch to group " + std::to_string(group) + " of " + layouts);
}

void X11Rig::RequestClose(WindowId window)
{
    XEvent event = MakeMessage(m_pDisplay, window, "WM_PROTOCOLS");
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_pDisplay, "WM_DELETE_WINDOW", False));
    // With an empty event mask the message goes to the client that created the window.
    XSendEvent(m_pDisplay, window, False, NoEventMask, &event);
    XSync(m_pDisplay, False);
}

// What can be seen

uint32_t X11Rig::Pixel(int x, int y)
{
    return Pixels({x, y, 1, 1}).front();
}

std::vector<uint32_t> X11Rig::Pixels(const Area& area)
{
    // An image of the root includes the windows that lie on it, so this is what a user would see.
    XImage* pImage = XGetImage(m_pDisplay, DefaultRootWindow(m_pDisplay), area.x, area.y, area.width, area.height,
                               AllPlanes, ZPixmap);
    // The server refuses an area that leaves the screen; `OnError` lets that pass, and the image
    // is null.
    if (!pImage)
        throw std::out_of_range("the area is not on the screen");

    std::vector<uint32_t> pixels;
    for (int y = 0; y < area.height; ++y)
    {
        // The mask drops whatever a pixel holds above its 24 bits of colour.
        for (int x = 0; x < area.width; ++x)
            pixels.push_back(XGetPixel(pImage, x, y) & kRGBMask);
    }
    XDestroyImage(pImage);
    return pixels;
}

void X11Rig::SaveScreenshot(const std::string& path, const Area& area)
{
    std::string file = "P6 " + std::to_string(area.width) + " " + std::to_string(area.height) + " 255\n";
    // Three bytes for each pixel, red first: 0xFFBA00 is written as FF, BA, 00. The casts cut off
    // the higher bits.
    for (const uint32_t pixel : Pixels(area))
        file += {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
    WriteFile(path, file);
}

std::optional<X11Rig::Area> X11Rig::GetArea(WindowId window)
{
    XWindowAttributes attributes;
    Area area;
    Window child = 0;
    // The attributes give a position within the parent, which under a window manager may be a
    // frame, so the corner is translated to the root. A window is viewable only if all its
    // ancestors are shown too. For a dead one the first request fails.
    if (!XGetWindowAttributes(m_pDisplay, window, &attributes) || attributes.map_state != IsViewable ||
        !XTranslateCoordinates(m_pDisplay, window, attributes.root, 0, 0, &area.x, &area.y, &child))
        return {};
    return Area{area.x, area.y, attributes.width, attributes.height};
}

std::vector<X11Rig::WindowId> X11Rig::GetChildren(WindowId window)
{
    Window unused = 0;
    Window* pChildren = nullptr;
    unsigned uCount = 0;
    // If the window has died, the query fails and the list stays empty.
    XQueryTree(m_pDisplay, window != 0 ? window : DefaultRootWindow(m_pDisplay), &unused, &unused, &pChildren, &uCount);
    std::vector<WindowId> children(pChildren, pChildren + uCount);
    XFree(pChildren);
    // A child may have gone since the query; `GetArea` then finds nothing, and it is dropped like
    // a hidden one.
    std::erase_if(children, [&](WindowId child) { return !GetArea(child); });
    return children;
}

X11Rig::WindowId X11Rig::FindWindow(const std::string& title)
{
    return FindWindowIn(DefaultRootWindow(m_pDisplay), title);
}

X11Rig::WindowId X11Rig::FindWindowIn(WindowId window, const std::string& title)
{
    XTextProperty name{};
    XGetWMName(m_pDisplay, window, &name);
    const bool bMatches = name.value && title == reinterpret_cast<const char*>(name.value);
    XFree(name.value);
    if (bMatches)
        return window;

    // A window manager puts a program's window into a frame of its own, so the title may be any
    // number of levels below the root. Branches that are not visible are not searched.
    for (const WindowId child : GetChildren(window))
    {
        if (const WindowId found = FindWindowIn(child, title))
            return found;
    }
    return 0;
}

X11Rig::WindowId X11Rig::GetFocus()
{
    Window window = 0;
    int revertTo = 0;
    XGetInputFocus(m_pDisplay, &window, &revertTo);
    return window;
}

bool X11Rig::IsGrabbed()
{
    const Watchdog::Stage stage(m_watchdog, "holding the server to look for grabs");
    // With the server held, nobody can be refused a grab because of ours.
    const Window root = DefaultRootWindow(m_pDisplay);
    XGrabServer(m_pDisplay);
    // A grab that succeeds shows that the device was free. The calls below give back what was
    // taken, and do nothing to the grab of another client.
    const int pointer = XGrabPointer(m_pDisplay, root, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    const int keyboard = XGrabKeyboard(m_pDisplay, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XUngrabPointer(m_pDisplay, CurrentTime);
    XUngrabKeyboard(m_pDisplay, CurrentTime);
    XUngrabServer(m_pDisplay);
    // Sends the buffered release at once; until it arrives, the server serves no other client.
    XSync(m_pDisplay, False);
    return pointer != GrabSuccess || keyboard != GrabSuccess;
}

// Such as "400x300 at 100,50", for the messages of failed tests.
std::ostream& operator<<(std::ostream& stream, const X11Rig::Area& area)
{
    return stream << area.width << "x" << area.height << " at " << area.x << "," << area.y;
}

} // namespace Testing
