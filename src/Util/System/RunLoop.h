#pragma once

#include "Util/Object/Pointers.h"
#include "Util/Object/noncopyable.h"

#include <cstdint>
#include <functional>

namespace Util
{

/// The core's event loop. Linux hosts share none with us and we start no thread, so the host turns it, a pass at a
/// time.
///
/// A pass handles window events, posted work, due timers and painting, in that order. Passes may nest, but only one
/// thread is in the loop at a time. Work and timers may be added and removed on any thread and from any callback;
/// no callback runs under a lock that this needs. Time is that of GetTimeMs.
class RunLoop : noncopyable
{
public:
    using Callback = std::function<void()>;

    /// A connection to a window system.
    class Source
    {
    public:
        virtual ~Source() = default;

        /// Handles the events that have arrived, without waiting for more.
        virtual void DispatchEvents() = 0;
        /// Draws what has become dirty and flushes the connection.
        virtual void Paint() = 0;
        /// Readable when events arrive; -1 if there is none.
        virtual int GetFileDescriptor() const = 0;
        /// True if events wait that the descriptor no longer shows, because they have been read into a queue.
        virtual bool HasPendingEvents() = 0;
    };

    /// Keeps other threads out of the loop. Each open window holds one, made on the thread that the window belongs to.
    class ThreadClaim : noncopyable
    {
    public:
        explicit ThreadClaim(RunLoop& loop = Main());
        ~ThreadClaim();

    private:
        RunLoop& m_loop;
        std::uint64_t m_thread;
    };

    /// Calls back until it is destroyed, which its own callback may do. Ticks that are missed are dropped, and a timer
    /// does not fire in a pass nested in its own callback. Destroying it does not wait for a tick on another thread.
    class Timer : noncopyable
    {
    public:
        struct Schedule
        {
            unsigned delayMs = 0;    ///< Before the first tick; 0 means the next pass.
            unsigned intervalMs = 0; ///< 0 fires once.
        };

        Timer(Schedule schedule, Callback callback, RunLoop& loop = Main());
        ~Timer();

    private:
        RunLoop& m_loop;
        std::uint64_t m_id;
    };

    RunLoop();
    ~RunLoop();

    /// The loop that all instances in the process share.
    static RunLoop& Main();

    /// Runs one pass and never waits. False, with nothing done, if another thread has claimed the loop or is in it.
    bool RunOnce();

    /// Runs passes until `isDone`, sleeping between them until there is something to do. For menus and dialogs.
    /// False if another thread has claimed the loop.
    bool RunUntil(const std::function<bool()>& isDone);

    /// False if another thread has claimed the loop.
    bool MayRunOnThisThread() const;

    /// Runs `work` in the next pass, unless CancelPosted is called for `owner` first.
    void Post(Callback work, const void* owner = nullptr);
    void CancelPosted(const void* owner);

    /// The source is not owned. Remove it from within the loop, or while no pass is running.
    void AddSource(Source& source);
    void RemoveSource(Source& source);

private:
    class State;
    scoped_ptr<State> m_pState;
};

} // namespace Util
