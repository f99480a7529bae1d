#include "UI/Core/FrameTimers.h"

#include "UI/Core/Frame.h"
#include "UI/Core/TickTime.h"
#include "Util/Object/ScopeExit.h"

namespace UI
{

uint32_t FrameTimers::Set(Window* pTarget, uint32_t uIntervalMs, Mode mode)
{
    return m_timers.Add({.pTarget = pTarget, .uInterval = uIntervalMs, .uStart = TickTime::Now(), .mode = mode});
}

void FrameTimers::KillAllOf(const Window* pTarget)
{
    m_timers.RemoveIf([&](const Timer& timer) { return timer.pTarget == pTarget; });
}

void FrameTimers::Dispatch(uint32_t now)
{
    const auto isDue = [now](const Timer& timer) {
        return !timer.bFiring && TickTime::HasElapsed(timer.uStart, timer.uInterval, now);
    };

    const WeakGuard alive(&m_frame);
    for (const Handle& handle : m_timers.Select(isDue))
    {
        // An earlier handler may have killed this timer, or fired it from a modal loop.
        if (const Timer* pTimer = alive ? m_timers.Find(handle) : nullptr; pTimer && isDue(*pTimer))
            Fire(handle, now);
    }
}

void FrameTimers::Fire(const Handle& handle, uint32_t now)
{
    const WeakGuard alive(&m_frame);
    const Util::ScopeExit finish([&] {
        if (alive)
            FinishFiring(handle, now);
    });

    Timer& timer = *m_timers.Find(handle);
    timer.bFiring = true;
    if (timer.pTarget)
        timer.pTarget->OnTimer(handle.uId);
}

void FrameTimers::FinishFiring(const Handle& handle, uint32_t now)
{
    Timer* pTimer = m_timers.Find(handle);
    if (!pTimer)
        return;

    pTimer->bFiring = false;
    pTimer->uStart = now;
    if (pTimer->mode == Mode::OneShot)
        m_timers.Remove(handle);
}

} // namespace UI
