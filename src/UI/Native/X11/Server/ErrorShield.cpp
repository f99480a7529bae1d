// The header with the hook for a single connection needs the macros that ours takes away.
#include <X11/Xlibint.h>
#undef min
#undef max

#include "UI/Native/X11/Server/ErrorShield.h"

#include "Util/System/SharedLibrary.h"

#include <atomic>

namespace UI::Native::X11
{

namespace
{

std::atomic<Display*> g_pProtected{nullptr};
std::atomic<XIOErrorHandler> g_hostHandler{nullptr};

int DropError(Display*, XErrorEvent*, xError*)
{
    return False;
}

// Only this file may include the header that declares it, so it is looked up here rather than with the others.
decltype(&::XESetWireToError) WireToErrorHook()
{
    static const auto hook = [] {
        decltype(&::XESetWireToError) function = nullptr;
        Util::SharedLibrary::Find(Xlib().pX11, "XESetWireToError", function);
        return function;
    }();
    return hook;
}

// Xlib has it only from version 1.7 on. Without it, a lost connection ends the process, as it always did.
decltype(&::XSetIOErrorExitHandler) ExitHook()
{
    static const auto hook = [] {
        decltype(&::XSetIOErrorExitHandler) function = nullptr;
        Util::SharedLibrary::Find(Xlib().pX11, "XSetIOErrorExitHandler", function);
        return function;
    }();
    return hook;
}

int OnConnectionError(Display* pDisplay)
{
    const XIOErrorHandler hostHandler = g_hostHandler;
    return pDisplay != g_pProtected && hostHandler ? hostHandler(pDisplay) : 0;
}

} // namespace

void ErrorShield::Protect(Display* pDisplay)
{
    g_pProtected = m_pDisplay = pDisplay;

    // Dropped as they come off the wire, errors never reach the process's handler, however the host changes it.
    if (const auto setWireToError = WireToErrorHook())
    {
        for (int code = BadRequest; code <= LastExtensionError; ++code)
            setWireToError(pDisplay, code, DropError);
    }

    if (const XIOErrorHandler previous = Xlib().XSetIOErrorHandler(OnConnectionError); previous != OnConnectionError)
        g_hostHandler = previous;
    if (const auto setExitHandler = ExitHook())
        setExitHandler(pDisplay, [](Display*, void* pLost) { *static_cast<bool*>(pLost) = true; }, &m_bConnectionLost);
}

ErrorShield::~ErrorShield()
{
    if (!m_pDisplay || !g_pProtected.compare_exchange_strong(m_pDisplay, nullptr))
        return;

    // A handler that the host has installed since ours stays.
    if (const XIOErrorHandler current = Xlib().XSetIOErrorHandler(g_hostHandler); current != OnConnectionError)
        Xlib().XSetIOErrorHandler(current);
}

} // namespace UI::Native::X11
