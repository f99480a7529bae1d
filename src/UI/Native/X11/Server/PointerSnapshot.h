#pragma once

#include "UI/Native/X11/Server/Connection.h"

#include <optional>
#include <vector>

namespace UI::Native::X11
{

/// The pointer and our views' places on the screen, asked of the server at most once while a pass of the run loop
/// runs its posted work, timers and painting. Every hovering button asks for the mouse on every tick, and each answer
/// would be a round trip to the display: a few of them a tick cost more than the painting. Between passes, and while
/// events are handled, every question goes to the server. UI thread only.
class PointerSnapshot : noncopyable
{
public:
    explicit PointerSnapshot(const Connection& connection) : m_connection(connection) {}

    /// From here on, answers are kept until `Close`.
    void Open() { m_bOpen = true; }
    void Close()
    {
        m_bOpen = false;
        Forget();
    }
    /// A view of ours has moved, or come or gone.
    void Forget()
    {
        m_pointer.reset();
        m_viewRects.clear();
    }

    Point GetPointer();
    /// Empty for a dead window.
    Rect GetViewRect(NativeView view);

private:
    struct ViewRect
    {
        NativeView view = kNone;
        Rect rect;
    };

    const Connection& m_connection;
    bool m_bOpen = false;
    std::optional<Point> m_pointer;
    std::vector<ViewRect> m_viewRects;
};

} // namespace UI::Native::X11
