#include "UI/Native/SimpleTimer.h"

#include "UI/Core/CanvasUICodeToken.h"
#include "Util/System/Thread.h"

#include <atomic>

namespace UI
{

/// Shared with the run loop, so that a tick may outlast the timer.
class SimpleTimer::TickRecord
{
public:
    TickRecord(Callback callback, void* context, Util::LockMode lockMode, shared_ptr<CanvasUICodeToken> pToken)
        : m_callback(callback), m_pContext(context), m_lockMode(lockMode), m_pToken(std::move(pToken))
    {}

    void Tick()
    {
        const Util::ScopedLock ticking(m_tickLock);
        if (m_bCancelled)
            return;

        m_loopThread = Util::GetCurrentThreadId();
        const Util::ScopedLock lock(TokenLock(), m_lockMode);
        if (lock.WasBusy() || m_bCancelled)
            return;

        const UICodeScope scope(m_pToken);
        if (m_callback)
            m_callback(m_pContext);
    }

    void Cancel()
    {
        // Even on the thread that ticked last: the host may turn the loop from another one next time.
        {
            const Util::ScopedLock lock(TokenLock());
            const UICodeScope scope(m_loopThread == Util::GetCurrentThreadId() ? nullptr : m_pToken);
            m_bCancelled = true;
        }

        // A tick under way may still touch the token's lock, whose owner is probably about to go. One that waits for
        // that lock cannot be awaited, since our caller may hold it.
        if (m_lockMode == Util::LockMode::Try || !TokenLock())
            const Util::ScopedLock lastTick(m_tickLock);
    }

private:
    Util::CriticalSection* TokenLock() const { return m_pToken ? m_pToken->GetCriticalSection() : nullptr; }

    const Callback m_callback;
    void* const m_pContext;
    const Util::LockMode m_lockMode;
    const shared_ptr<CanvasUICodeToken> m_pToken;
    Util::CriticalSection m_tickLock{"SimpleTimer Tick"};
    std::atomic<std::uint64_t> m_loopThread = Util::GetCurrentThreadId();
    std::atomic<bool> m_bCancelled = false;
};

SimpleTimer::SimpleTimer(Callback callback, void* context, unsigned intervalMs, Util::LockMode lockMode,
                         shared_ptr<CanvasUICodeToken> pToken)
    : m_pRecord(std::make_shared<TickRecord>(callback, context, lockMode, std::move(pToken))),
      m_timer({.intervalMs = intervalMs}, [pRecord = m_pRecord] { pRecord->Tick(); })
{}

SimpleTimer::~SimpleTimer()
{
    m_pRecord->Cancel();
}

} // namespace UI
