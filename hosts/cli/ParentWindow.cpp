#include "cli/ParentWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>

#include <stdexcept>

namespace Host
{
namespace
{

using ExitHandlerSetter = void (*)(Display*, XIOErrorExitHandler, void*);

// Xlib has it only from version 1.7 on; an older one ends the process when the server hangs up, as it always did.
ExitHandlerSetter FindExitHandlerSetter()
{
    return reinterpret_cast<ExitHandlerSetter>(dlsym(RTLD_DEFAULT, "XSetIOErrorExitHandler"));
}

// Xlib's own would print its message and end the process before the exit handler is asked.
int IgnoreConnectionError(Display*)
{
    return 0;
}

} // namespace

ParentWindow::ParentWindow(const char* title, uint32_t width, uint32_t height)
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        throw std::runtime_error("cannot open the X display");
    // Nothing may be asked of a connection that is gone, not even to close.
    m_pDisplay.reset(pDisplay, [this](Display* pOpen) {
        if (!m_bConnectionLost)
            XCloseDisplay(pOpen);
    });

    // Before the core opens its own connection, whose guard leaves the errors of all others to this handler.
    if (const ExitHandlerSetter setExitHandler = FindExitHandlerSetter())
    {
        XSetIOErrorHandler(IgnoreConnectionError);
        setExitHandler(pDisplay, [](Display*, void* pLost) { *static_cast<bool*>(pLost) = true; }, &m_bConnectionLost);
    }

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
    while (!m_bConnectionLost && XPending(m_pDisplay.get()))
    {
        XEvent event;
        XNextEvent(m_pDisplay.get(), &event);
        const bool closed = event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == m_deleteAtom;
        if (closed || event.type == DestroyNotify)
            return false;
    }
    return !m_bConnectionLost;
}

} // namespace Host
