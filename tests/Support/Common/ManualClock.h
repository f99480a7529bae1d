#pragma once

#include "Util/System/Clock.h"

#include <atomic>

namespace Testing
{

/// Stops Util::GetTimeMs for as long as it lives; time then moves only by Advance.
class ManualClock : public Util::Clock
{
public:
    ManualClock() : m_nowMs(Util::GetTimeMs()), m_pPrevious(Util::SetClock(this)) {}
    ~ManualClock() override { Util::SetClock(m_pPrevious); }

    std::uint64_t NowMs() const override { return m_nowMs; }
    void Advance(std::uint64_t milliseconds) { m_nowMs += milliseconds; }

private:
    std::atomic<std::uint64_t> m_nowMs;
    Util::Clock* m_pPrevious;
};

} // namespace Testing
