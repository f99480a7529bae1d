/*
 * Opens a display connection, picks a 24-bit visual for it, and wraps the Xlib calls for windows,
 * drawing, properties, messages and screen queries. `Open` must finish `SetUpDrawing` first, since
 * windows are made with its visual and colormap and drawing goes through its graphics context.
 * Requests without an answer fail silently, because the shield drops their errors. Queries report
 * failure through an empty or zero result instead.
 */
#include "UI/Native/X11/Server/Connection.h"

#include "UI/Graphics/Color.h"

namespace UI::Native::X11
{

namespace
{

constexpr int kDepth = 24;
constexpr int kBitsPerPixel = 32;
constexpr int kByteFormat = 8;
constexpr int kWordFormat = 32;
constexpr long kMaxPropertyWords = 16L << 20;
constexpr std::pair kRandrWithMonitors{1, 5};

} // namespace

scoped_ptr<Connection> Connection::Open()
{
    // Without its libraries there is no display to have.
    Display* pDisplay = XLibraries::Get() ? Xlib().XOpenDisplay(nullptr) : nullptr;
    if (!pDisplay)
        return nullptr;
    scoped_ptr<Connection> pConnection(new Connection(pDisplay));
    return pConnection->SetUpDrawing() ? std::move(pConnection) : nullptr;
}

Connection::Connection(Display* pDisplay) : m_pDisplay(pDisplay)
{
    // Comes before the first request of `SetUpDrawing`, whose errors would otherwise reach the
    // process's handler. The shield is declared ahead of the display and so outlives it.
    m_shield.Protect(pDisplay);
}

bool Connection::SetUpDrawing()
{
    Display* pDisplay = GetDisplay();
    const int screen = DefaultScreen(pDisplay);
    // The screen's own visual and colormap wherever they will do. A screen dump of windows that use several colormaps
    // is put together window by window, and with a colormap of our own, xwd showed our pop-up lists as black boxes.
    if (DefaultDepth(pDisplay, screen) == kDepth && DefaultVisual(pDisplay, screen)->c_class == TrueColor)
    {
        m_pVisual = DefaultVisual(pDisplay, screen);
        m_colormap = DefaultColormap(pDisplay, screen);
    }
    else
    {
        XVisualInfo info{};
        if (!Xlib().XMatchVisualInfo(pDisplay, screen, kDepth, TrueColor, &info))
            return false;
        m_pVisual = info.visual;
        // A TrueColor colormap has fixed entries, so `AllocNone` is the only value the server
        // takes for it.
        m_colormap = Xlib().XCreateColormap(pDisplay, GetRoot(), m_pVisual, AllocNone);
    }
    // The graphics context needs a drawable of our depth, and the root may have another. The
    // mailbox therefore comes first, and serves as that drawable.
    m_mailbox = CreateWindow(GetRoot(), Rect::FromSize({1, 1}), PropertyChangeMask);
    m_pGC.reset(Xlib().XCreateGC(pDisplay, m_mailbox, 0, nullptr), [pDisplay](GC gc) { Xlib().XFreeGC(pDisplay, gc); });
    return m_mailbox != kNone;
}

// Windows

NativeView Connection::CreateWindow(NativeView parent, const Rect& rect, long eventMask) const
{
    // Without a background the server leaves exposed parts alone until we put their pixels, so nothing flickers.
    XSetWindowAttributes attributes{.bit_gravity = NorthWestGravity, .event_mask = eventMask, .colormap = m_colormap};
    // The border pixel and the colormap have to be given even though there is no border. By
    // default both are taken from the parent, which the server refuses if the parent's depth or
    // visual differs. It refuses a width or height of zero too.
    const NativeView window = Xlib().XCreateWindow(
        GetDisplay(), parent, rect.m_left, rect.m_top, std::max(rect.Width(), 1), std::max(rect.Height(), 1), 0, kDepth,
        InputOutput, m_pVisual, CWBorderPixel | CWBitGravity | CWEventMask | CWColormap, &attributes);
    // Xlib hands out the window's number without waiting for the server, so the number proves
    // nothing. Asking for the geometry waits for the answer and shows whether the window exists.
    return GetScreenRect(window).IsEmpty() ? kNone : window;
}

void Connection::PutPixels(NativeView window, ConstPixelView pixels, const Point& topLeft) const
{
    // The image only borrows the pixels, and Xlib just reads them, which is why the const can be
    // cast away. The stride counts pixels: 100 of them make a line of 400 bytes.
    XImage image{.width = pixels.m_size.m_xWidth,
                 .height = pixels.m_size.m_yHeight,
                 .format = ZPixmap,
                 .data = reinterpret_cast<char*>(const_cast<uint32_t*>(pixels.m_pPixels)),
                 .byte_order = LSBFirst,
                 .bitmap_unit = kBitsPerPixel,
                 .bitmap_bit_order = LSBFirst,
                 .bitmap_pad = kBitsPerPixel,
                 .depth = kDepth,
                 .bytes_per_line = pixels.m_stride * static_cast<int>(sizeof(uint32_t)),
                 .bits_per_pixel = kBitsPerPixel};
    if (pixels.m_size.HasArea() && Xlib().XInitImage(&image))
        Xlib().XPutImage(GetDisplay(), window, m_pGC.get(), &image, 0, 0, topLeft.m_x, topLeft.m_y, image.width,
                         image.height);
}

void Connection::Fill(NativeView window, const Rect& rect, uint32_t color) const
{
    // All drawing shares this context and the colour stays set in it. `PutPixels` is not affected,
    // as a ZPixmap image ignores the foreground.
    Xlib().XSetForeground(GetDisplay(), m_pGC.get(), RGBOf(color));
    Xlib().XFillRectangle(GetDisplay(), window, m_pGC.get(), rect.m_left, rect.m_top, rect.Width(), rect.Height());
}

// Properties and messages

Property Connection::GetProperty(NativeView window, Atom name) const
{
    Property property;
    int format = 0;
    unsigned long uCount = 0;
    unsigned long uBytesLeft = 0;
    unsigned char* pData = nullptr;
    const int result =
        Xlib().XGetWindowProperty(GetDisplay(), window, name, 0, kMaxPropertyWords, False, AnyPropertyType,
                                  &property.type, &format, &uCount, &uBytesLeft, &pData);
    const Owned<unsigned char> data(pData);
    // A property that is not there gives no data, while one of zero length still does, so it keeps
    // its type. One longer than the limit of 16 Mi words, or 64 MiB, counts as absent rather than
    // being cut short.
    if (result != Success || !data || uBytesLeft != 0)
        return {};

    // Xlib widens each 32-bit word to a long.
    if (format == kWordFormat)
        std::copy_n(reinterpret_cast<const unsigned long*>(pData), uCount, std::back_inserter(property.words));
    else if (format == kByteFormat)
        property.bytes.assign(reinterpret_cast<const char*>(pData), uCount);
    return property;
}

void Connection::SetProperty(NativeView window, Atom name, Atom type, std::string_view bytes) const
{
    Xlib().XChangeProperty(GetDisplay(), window, name, type, kByteFormat, PropModeReplace,
                           reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

void Connection::SetProperty(NativeView window, Atom name, Atom type, const std::vector<unsigned long>& words) const
{
    // For this format Xlib expects an array of longs, even where a long has 64 bits, and a count
    // of words rather than bytes.
    Xlib().XChangeProperty(GetDisplay(), window, name, type, kWordFormat, PropModeReplace,
                           reinterpret_cast<const unsigned char*>(words.data()), static_cast<int>(words.size()));
}

XEvent Connection::MakeMessage(NativeView window, const char* pszType, const MessageData& data) const
{
    XEvent event{
        .xclient = {.type = ClientMessage, .window = window, .message_type = GetAtom(pszType), .format = kWordFormat}};
    std::ranges::copy(data, event.xclient.data.l);
    return event;
}

void Connection::SendMessage(NativeView window, const char* pszType, const MessageData& data) const
{
    XEvent event = MakeMessage(window, pszType, data);
    Xlib().XSendEvent(GetDisplay(), window, False, NoEventMask, &event);
}

void Connection::AskWindowManager(NativeView window, const char* pszType, const MessageData& data) const
{
    XEvent event = MakeMessage(window, pszType, data);
    // Sent to the root, where a window manager listens with these masks. The event itself still
    // names the window it is about.
    Xlib().XSendEvent(GetDisplay(), GetRoot(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// The screen

std::vector<Rect> Connection::GetScreens() const
{
    std::vector<Rect> screens;
    std::pair<int, int> version;
    // Pairs compare by major version first, so 1.4 is too old and 2.0 will do. With an older
    // server the list stays empty and the whole root serves as the one screen.
    if (Xlib().XRRQueryVersion(GetDisplay(), &version.first, &version.second) && version >= kRandrWithMonitors)
    {
        int count = 0;
        const Owned<XRRMonitorInfo, &XLibraries::XRRFreeMonitors> monitors(
            Xlib().XRRGetMonitors(GetDisplay(), GetRoot(), True, &count));
        for (const XRRMonitorInfo& monitor : std::span(monitors.get(), monitors ? count : 0))
        {
            // The primary monitor goes to the front, and the others keep the server's order behind
            // it.
            screens.insert(monitor.primary ? screens.begin() : screens.end(),
                           Rect::FromXYWH(monitor.x, monitor.y, monitor.width, monitor.height));
        }
    }
    if (screens.empty())
        screens.push_back(GetScreenRect(GetRoot()));
    return screens;
}

Rect Connection::GetScreenRect(NativeView window) const
{
    NativeView root = kNone;
    NativeView child = kNone;
    Point pos;
    unsigned uWidth = 0;
    unsigned uHeight = 0;
    unsigned uUnused = 0;
    // The geometry gives a position within the parent. The second call replaces it with the place
    // of the window's own corner on the root, which the first call has found.
    if (!Xlib().XGetGeometry(GetDisplay(), window, &root, &pos.m_x, &pos.m_y, &uWidth, &uHeight, &uUnused, &uUnused) ||
        !Xlib().XTranslateCoordinates(GetDisplay(), window, root, 0, 0, &pos.m_x, &pos.m_y, &child))
        return kEmptyRect;
    return Rect::FromPointAndSize(pos, {static_cast<int>(uWidth), static_cast<int>(uHeight)});
}

NativeView Connection::GetTopLevel(NativeView window) const
{
    // Window managers put WM_STATE on a program's own top-level window, so the climb stops there,
    // below any frame. Without that property it stops at the child of the root. For a dead window
    // the parent stays none, and the window itself is returned.
    while (GetProperty(window, GetAtom("WM_STATE")).type == kNone)
    {
        NativeView root = kNone;
        NativeView parent = kNone;
        NativeView* pChildren = nullptr;
        unsigned uCount = 0;
        Xlib().XQueryTree(GetDisplay(), window, &root, &parent, &pChildren, &uCount);
        const Owned<NativeView> children(pChildren);
        if (parent == root || parent == kNone)
            break;
        window = parent;
    }
    return window;
}

std::vector<NativeView> Connection::GetWindowsAt(const Point& screenPos) const
{
    std::vector<NativeView> windows;
    NativeView child = GetRoot();
    Point pos;
    // Each pass asks which child of the last window lies under the point, always in root
    // coordinates. If A holds B there, the result is B, A; the root is left out.
    while (Xlib().XTranslateCoordinates(GetDisplay(), GetRoot(), child, screenPos.m_x, screenPos.m_y, &pos.m_x,
                                        &pos.m_y, &child) &&
           child != kNone)
        windows.insert(windows.begin(), child);
    return windows;
}

Connection::Pointer Connection::QueryPointer() const
{
    // One request fetches position and buttons together, so they belong to the same moment.
    Pointer pointer;
    NativeView unusedWindow = kNone;
    int unused = 0;
    Xlib().XQueryPointer(GetDisplay(), GetRoot(), &unusedWindow, &unusedWindow, &pointer.screenPos.m_x,
                         &pointer.screenPos.m_y, &unused, &unused, &pointer.uState);
    return pointer;
}

} // namespace UI::Native::X11
