#pragma once

#include "UI/Native/X11/Server/Xlib.h"
#include "Util/Object/noncopyable.h"

namespace UI::Native::X11
{

/// Xlib ends the process on any error, and errors are normal for us: the host may destroy our windows at any moment.
/// This keeps the errors of one connection quiet and leaves all others to the host. There is one at a time, and it
/// must outlive the connection.
class ErrorShield : noncopyable
{
public:
    ErrorShield() = default;
    ~ErrorShield();

    void Protect(Display* pDisplay);
    /// True once the server has hung up. Requests do nothing from then on.
    bool IsConnectionLost() const { return m_bConnectionLost; }

private:
    Display* m_pDisplay = nullptr;
    bool m_bConnectionLost = false;
};

} // namespace UI::Native::X11
