#pragma once

#include "UI/Core/CanvasUICodeToken.h"
#include "Util/System/RunLoop.h"

namespace UI
{

namespace Native
{
class HostWindow;
}

/// A host window's heartbeat. Each tick enters UI code, runs the window's idle hook, and ticks its canvas. The ticks
/// go on inside modal loops, also inside one that a tick has opened.
class UpdateTimer : noncopyable
{
public:
    UpdateTimer(Native::HostWindow& hostWindow, uint32_t uIntervalMs)
        : m_hostWindow(hostWindow), m_uIntervalMs(uIntervalMs)
    {}

    /// The first tick comes on the next pass of the run loop.
    void Start();
    void Stop() { m_pTimer.reset(); }
    /// A running timer starts anew.
    void SetInterval(uint32_t uIntervalMs);
    void SetUICodeToken(const shared_ptr<CanvasUICodeToken>& pToken) { m_pToken = pToken; }

private:
    void Schedule(uint32_t uDelayMs);
    void ScheduleNext();
    void OnFire();

    Native::HostWindow& m_hostWindow;
    uint32_t m_uIntervalMs;
    uint64_t m_dueMs = 0;
    shared_ptr<CanvasUICodeToken> m_pToken;
    scoped_ptr<Util::RunLoop::Timer> m_pTimer;
};

} // namespace UI
