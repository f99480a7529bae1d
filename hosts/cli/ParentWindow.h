#pragma once

#include <cstdint>
#include <memory>

struct _XDisplay; // NOLINT(bugprone-reserved-identifier): Xlib's name, declared here to keep its macros out

namespace Host
{

/// A top-level X11 window of fixed size for the editor to live in.
class ParentWindow
{
public:
    /// Throws std::runtime_error without a display.
    ParentWindow(const char* title, uint32_t width, uint32_t height);
    /// The connection's handlers know where this object lies.
    ParentWindow(const ParentWindow&) = delete;
    ParentWindow& operator=(const ParentWindow&) = delete;

    uintptr_t Id() const { return m_window; }

    /// Handles the pending events; false once the user has closed the window, or the server has hung up.
    bool Poll();

    /// True once the server has hung up. Where Xlib cannot tell, it ends the process instead.
    bool IsConnectionLost() const { return m_bConnectionLost; }

private:
    bool m_bConnectionLost = false;
    std::shared_ptr<_XDisplay> m_pDisplay;
    unsigned long m_window = 0;
    unsigned long m_deleteAtom = 0;
};

} // namespace Host
