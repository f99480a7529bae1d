/*
 * Runs passes over sources, posted work and timers, which other threads may add or remove
 * meanwhile. m_passLock keeps a second thread out of a pass; m_listLock, held only briefly, may be
 * taken inside it but not the other way round. One counter numbers all items, so a step notes the
 * next number when it starts and leaves later items to a later pass. RunUntil alternates passes
 * with sleeps.
 */
#include "Util/System/RunLoop.h"

#include "Util/Object/ScopeExit.h"
#include "Util/System/Clock.h"
#include "Util/System/CriticalSection.h"
#include "Util/System/Thread.h"

#include <algorithm>
#include <list>
#include <map>
#include <poll.h>
#include <vector>

namespace Util
{

/// Callbacks may change any of the lists, so each step of a pass looks its next item up afresh. They are run, and
/// destroyed, outside the lock on the lists: what they have captured may call back in.
class RunLoop::State
{
public:
    bool RunOnce()
    {
        if (!MayRunOnThisThread())
            return false;
        // Only tried, so that the host's call returns at once instead of waiting for another
        // thread's pass.
        const ScopedLock pass(m_passLock, LockMode::Try);
        if (pass.WasBusy())
            return false;

        ForEachSource([](Source& source) { source.DispatchEvents(); });
        RunPostedWork();
        FireDueTimers();
        ForEachSource([](Source& source) { source.Paint(); });
        return true;
    }

    void SleepUntilThereIsWork()
    {
        std::uint64_t timeoutMs = kLongestSleepMs;
        std::vector<pollfd> descriptors;
        // Released before poll, so that another thread can run passes during the sleep. If it is
        // busy, no descriptor is watched and the sleep lasts kLongestSleepMs.
        if (const ScopedLock pass(m_passLock, LockMode::Try); !pass.WasBusy())
        {
            timeoutMs = TimeToNextWorkMs();
            ForEachSource([&](Source& source) {
                descriptors.push_back({.fd = source.GetFileDescriptor(), .events = POLLIN});
                if (source.HasPendingEvents())
                    timeoutMs = 0;
            });
        }
        // The result does not matter: after a timeout, a signal or an event, RunUntil checks
        // everything again.
        poll(descriptors.data(), descriptors.size(), static_cast<int>(timeoutMs));
    }

    bool MayRunOnThisThread()
    {
        const ScopedLock lock(m_listLock);
        return m_claims.empty() || m_claims.front() == GetCurrentThreadId();
    }

    void AddClaim(std::uint64_t thread)
    {
        const ScopedLock lock(m_listLock);
        m_claims.push_back(thread);
    }

    void RemoveClaim(std::uint64_t thread)
    {
        // The thread's latest, so that it stays first in line while it has any claim left.
        const ScopedLock lock(m_listLock);
        // `thread` must have a claim. With {A, B, A}, the reverse search for A finds the last one;
        // base() points one past it, hence the -1, and {A, B} remains.
        m_claims.erase(std::find(m_claims.rbegin(), m_claims.rend(), thread).base() - 1);
    }

    std::uint64_t AddTimer(Timer::Schedule schedule, Callback callback)
    {
        auto timer = std::make_shared<TimerRecord>();
        *timer = {.callback = std::move(callback),
                  .dueMs = GetTimeMs() + schedule.delayMs,
                  .intervalMs = schedule.intervalMs};

        const ScopedLock lock(m_listLock);
        m_timers.emplace(m_nextId, std::move(timer));
        return m_nextId++;
    }

    void RemoveTimer(std::uint64_t id)
    {
        // Declared before the lock, so it is destroyed after unlocking. If the timer is firing,
        // the pointer that ForEach copied keeps its record alive.
        Timers::node_type removed;
        const ScopedLock lock(m_listLock);
        removed = m_timers.extract(id);
    }

    void Post(Callback callback, const void* owner)
    {
        const ScopedLock lock(m_listLock);
        m_posted.push_back({m_nextId++, owner, std::move(callback)});
    }

    // Cancelled entries stay in the list, without a callback, until TakePostedBefore drops them. A
    // null `owner` cancels all work posted without one.
    void CancelPosted(const void* owner)
    {
        std::vector<Callback> removed;
        const ScopedLock lock(m_listLock);
        for (PostedWork& work : m_posted)
        {
            if (work.owner == owner)
                removed.push_back(std::exchange(work.callback, nullptr));
        }
    }

    void AddSource(Source& source)
    {
        const ScopedLock lock(m_listLock);
        m_sources.emplace(m_nextId++, &source);
    }

    void RemoveSource(Source& source)
    {
        const ScopedLock lock(m_listLock);
        std::erase_if(m_sources, [&](const auto& entry) { return entry.second == &source; });
    }

private:
    /// Nothing wakes a sleeping loop for another thread's work, so it looks again this often.
    static constexpr std::uint64_t kLongestSleepMs = 10;
    // The due time of a timer that has fired its only tick; the record stays until its Timer is
    // destroyed.
    static constexpr std::uint64_t kNever = UINT64_MAX;

    struct TimerRecord
    {
        Callback callback;
        std::uint64_t dueMs = 0;
        unsigned intervalMs = 0;
        bool isFiring = false;
    };
    using Timers = std::map<std::uint64_t, shared_ptr<TimerRecord>>;

    struct PostedWork
    {
        std::uint64_t id;
        const void* owner;
        Callback callback; ///< Empty once cancelled.
    };

    /// Visits the items that are there at the start and still there when their turn comes.
    template <class Item, class Visit>
    void ForEach(const std::map<std::uint64_t, Item>& items, Visit visit)
    {
        const std::uint64_t endId = NextId();
        // Goes by id, since a callback may invalidate iterators. With ids 3 and 7, the searches
        // start at 0, 4 and 8.
        for (std::uint64_t id = 0;; ++id)
        {
            // Outside the inner block, so that the copy outlasts the lock and is also destroyed
            // without it.
            Item item{};
            {
                const ScopedLock lock(m_listLock);
                const auto next = items.lower_bound(id);
                if (next == items.end() || next->first >= endId)
                    return;
                id = next->first;
                item = next->second;
            }
            visit(*item);
        }
    }

    template <class Visit>
    void ForEachSource(Visit visit)
    {
        ForEach(m_sources, visit);
    }

    std::uint64_t NextId()
    {
        const ScopedLock lock(m_listLock);
        return m_nextId;
    }

    void RunPostedWork()
    {
        // What is posted meanwhile waits for the next pass, or work that posts itself would never let this one end.
        const std::uint64_t endId = NextId();
        while (const Callback work = TakePostedBefore(endId))
            work();
    }

    // Empty when nothing older is left. With 4 cancelled, 5 live and `endId` 6, it drops 4 and
    // returns the callback of 5. That has left the list before it runs, so a nested pass cannot
    // run it again.
    Callback TakePostedBefore(std::uint64_t endId)
    {
        const ScopedLock lock(m_listLock);
        Callback work;
        for (; !work && !m_posted.empty() && m_posted.front().id < endId; m_posted.pop_front())
            work = std::move(m_posted.front().callback);
        return work;
    }

    void FireDueTimers()
    {
        ForEach(m_timers, [](TimerRecord& timer) {
            const std::uint64_t nowMs = GetTimeMs();
            if (!timer.isFiring && timer.dueMs <= nowMs)
                Fire(timer, nowMs);
        });
    }

    // The next tick is set before the callback runs. If a timer due at 100 with an interval of 30
    // fires at 175, 75 % 30 is 15 and the next tick is 175 + 30 - 15 = 190; 130 and 160 are
    // dropped.
    static void Fire(TimerRecord& timer, std::uint64_t nowMs)
    {
        // Ticks stay on their grid however late the pass comes.
        timer.dueMs =
            timer.intervalMs == 0 ? kNever : nowMs + timer.intervalMs - (nowMs - timer.dueMs) % timer.intervalMs;
        timer.isFiring = true;
        // Clears the flag even if the callback throws; otherwise the timer would never fire again.
        const ScopeExit fired([&timer] { timer.isFiring = false; });
        timer.callback();
    }

    // Call it with m_passLock held, as it reads the fields of the timers.
    std::uint64_t TimeToNextWorkMs()
    {
        const std::uint64_t nowMs = GetTimeMs();
        const ScopedLock lock(m_listLock);
        std::uint64_t wakeMs = m_posted.empty() ? nowMs + kLongestSleepMs : nowMs;
        for (const auto& [id, timer] : m_timers)
        {
            // In a loop nested in its callback, a firing timer may be overdue yet barred from
            // firing, which would make every sleep 0. For the others, at time 1000, due times of
            // 1004 and 990 move `wakeMs` from 1010 to 1004 and then to 1000.
            if (!timer->isFiring)
                wakeMs = std::clamp(timer->dueMs, nowMs, wakeMs);
        }
        return wakeMs - nowMs;
    }

    CriticalSection m_passLock{"Run Loop Pass"}; ///< Also guards the fields of the timers.
    CriticalSection m_listLock{"Run Loop Lists"};
    std::uint64_t m_nextId = 0;
    std::vector<std::uint64_t> m_claims;
    std::map<std::uint64_t, Source*> m_sources;
    Timers m_timers;
    std::list<PostedWork> m_posted;
};

RunLoop::ThreadClaim::ThreadClaim(RunLoop& loop) : m_loop(loop), m_thread(GetCurrentThreadId())
{
    m_loop.m_pState->AddClaim(m_thread);
}

RunLoop::ThreadClaim::~ThreadClaim()
{
    // Uses the stored thread, so the claim may be destroyed on another one.
    m_loop.m_pState->RemoveClaim(m_thread);
}

RunLoop::Timer::Timer(Schedule schedule, Callback callback, RunLoop& loop)
    : m_loop(loop), m_id(loop.m_pState->AddTimer(schedule, std::move(callback)))
{}

RunLoop::Timer::~Timer()
{
    m_loop.m_pState->RemoveTimer(m_id);
}

RunLoop::RunLoop() : m_pState(std::make_unique<State>()) {}

// Defined here because State must be complete where m_pState is destroyed.
RunLoop::~RunLoop() = default;

RunLoop& RunLoop::Main()
{
    static RunLoop loop;
    return loop;
}

bool RunLoop::RunOnce()
{
    return m_pState->RunOnce();
}

bool RunLoop::RunUntil(const std::function<bool()>& isDone)
{
    while (!isDone())
    {
        // Asked before each pass, as claims may change. If another thread is merely in a pass,
        // RunOnce does nothing and the loop tries again.
        if (!MayRunOnThisThread())
            return false;
        RunOnce();
        if (!isDone())
            m_pState->SleepUntilThereIsWork();
    }
    return true;
}

bool RunLoop::MayRunOnThisThread() const
{
    return m_pState->MayRunOnThisThread();
}

void RunLoop::Post(Callback work, const void* owner)
{
    m_pState->Post(std::move(work), owner);
}

void RunLoop::CancelPosted(const void* owner)
{
    m_pState->CancelPosted(owner);
}

void RunLoop::AddSource(Source& source)
{
    m_pState->AddSource(source);
}

void RunLoop::RemoveSource(Source& source)
{
    m_pState->RemoveSource(source);
}

} // namespace Util
