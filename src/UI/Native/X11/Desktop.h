#pragma once

#include "UI/Native/X11/Input/InputRouter.h"
#include "UI/Native/X11/Server/CursorCache.h"
#include "UI/Native/X11/Server/PointerSnapshot.h"
#include "UI/Native/X11/Transfer/DropTarget.h"
#include "UI/Native/X11/Transfer/Selections.h"
#include "Util/System/RunLoop.h"

namespace UI::Native::X11
{

/// What all our windows in the process share: the connection, and its place in the run loop. The first view opens it
/// and the last one closes it. It belongs to the thread that opened it, and other threads find none.
class Desktop final : public Util::RunLoop::Source, public std::enable_shared_from_this<Desktop>, noncopyable
{
public:
    /// Null if there is no display.
    static shared_ptr<Desktop> Open();
    /// Null unless it is open already.
    static shared_ptr<Desktop> GetCurrent();

    explicit Desktop(scoped_ptr<Connection> pConnection);
    ~Desktop() override;

    const Connection& GetConnection() const { return *m_pConnection; }
    InputRouter& GetInput() { return m_input; }
    CursorCache& GetCursors() { return m_cursors; }
    PointerSnapshot& GetPointerSnapshot() { return m_pointerSnapshot; }
    Selections& GetSelections() { return m_selections; }
    DropTarget& GetDropTarget() { return m_dropTarget; }

    void DispatchEvents() override;
    void Paint() override;
    int GetFileDescriptor() const override;
    bool HasPendingEvents() override;

private:
    void DispatchQueuedEvents();
    bool IsOvertaken(const XEvent& event) const;
    void Dispatch(XEvent& event);

    Util::RunLoop::ThreadClaim m_claim;
    scoped_ptr<Connection> m_pConnection;
    InputRouter m_input{*m_pConnection};
    CursorCache m_cursors{*m_pConnection};
    PointerSnapshot m_pointerSnapshot{*m_pConnection};
    Selections m_selections{*m_pConnection};
    DropTarget m_dropTarget{*m_pConnection, m_selections};
};

} // namespace UI::Native::X11
