#include "UI/Core/UpdateTimer.h"

#include "UI/Core/Canvas.h"
#include "UI/Core/Frame.h"
#include "UI/Native/HostWindow.h"
#include "Util/System/Clock.h"

namespace UI
{

void UpdateTimer::Start()
{
    if (!m_pTimer)
        Schedule(0);
}

void UpdateTimer::SetInterval(uint32_t uIntervalMs)
{
    if (std::exchange(m_uIntervalMs, uIntervalMs) != uIntervalMs && m_pTimer)
        Schedule(0);
}

void UpdateTimer::Schedule(uint32_t uDelayMs)
{
    m_dueMs = Util::GetTimeMs() + uDelayMs;
    m_pTimer = std::make_unique<Util::RunLoop::Timer>(Util::RunLoop::Timer::Schedule{.delayMs = uDelayMs},
                                                      [this] { OnFire(); });
}

// A run-loop timer never fires inside its own callback, so each tick has one of its own. They keep to the grid of
// the first, however late a pass comes.
void UpdateTimer::ScheduleNext()
{
    if (m_uIntervalMs != 0)
        Schedule(m_uIntervalMs - static_cast<uint32_t>((Util::GetTimeMs() - m_dueMs) % m_uIntervalMs));
}

void UpdateTimer::OnFire()
{
    const UICodeScope scope(m_pToken);
    ScheduleNext();

    // The hook may delete the host window, and this timer with it.
    const WeakGuard hostWindow(&m_hostWindow);
    hostWindow->RunIdleHook();
    if (hostWindow && hostWindow->GetFrame())
        hostWindow->GetFrame()->GetCanvas()->OnTick();
}

} // namespace UI
