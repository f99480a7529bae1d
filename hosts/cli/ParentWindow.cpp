#include "cli/ParentWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

namespace Host
{

ParentWindow::ParentWindow(const char* title, uint32_t width, uint32_t height)
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        throw std::runtime_error("cannot open the X display");
    m_pDisplay.reset(pDisplay, XCloseDisplay);

    const unsigned long black = BlackPixel(pDisplay, DefaultScreen(pDisplay));
    m_window = XCreateSimpleWindow(pDisplay, DefaultRootWindow(pDisplay), 0, 0, width, height, 0, black, black);
    XStoreName(pDisplay, m_window, title);
    XSelectInput(pDisplay, m_window, StructureNotifyMask);

    XSizeHints hints{.flags = PMinSize | PMaxSize};
    hints.min_width = hints.max_width = static_cast<int>(width);
    hints.min_height = hints.max_height = static_cast<int>(height);
    XSetWMNormalHints(pDisplay, m_window, &hints);

    m_deleteAtom = XInternAtom(pDisplay, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(pDisplay, m_window, &m_deleteAtom, 1);

    // The core has a connection of its own, on which the window must already exist.
    XMapWindow(pDisplay, m_window);
    XSync(pDisplay, False);
}

bool ParentWindow::Poll()
{
    while (XPending(m_pDisplay.get()))
    {
        XEvent event;
        XNextEvent(m_pDisplay.get(), &event);
        const bool closed = event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == m_deleteAtom;
        if (closed || event.type == DestroyNotify)
            return false;
    }
    return true;
}

} // namespace Host
