#pragma once

#include "UI/Native/X11/Transfer/Selections.h"
#include "Util/System/RunLoop.h"

namespace UI::Native::X11
{

/// The receiving end of drag and drop, for all our views. It takes files, as copies, and nothing else.
class DropTarget : noncopyable
{
public:
    DropTarget(const Connection& connection, Selections& selections)
        : m_connection(connection), m_selections(selections)
    {}

    void Accept(NativeView view) const;
    void HandleMessage(const XClientMessageEvent& message);

private:
    struct Visit
    {
        NativeView source = kNone;
        NativeView view = kNone;
        bool bHasFiles = false;
        Point screenPos;
    };

    void OnEnter(NativeView view, const Connection::MessageData& data);
    void OnPosition(const Point& screenPos);
    void OnLeave();
    void OnDrop();
    void ReportPosition();
    Visit EndVisit();

    const Connection& m_connection;
    Selections& m_selections;
    Visit m_visit;
    /// Repeats the position while the pointer rests, so that a list can scroll under it.
    scoped_ptr<Util::RunLoop::Timer> m_pRepeat;
};

} // namespace UI::Native::X11
