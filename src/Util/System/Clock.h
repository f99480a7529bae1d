#pragma once

#include <cstdint>

namespace Util
{

/// Milliseconds since the start of 2001 (UTC). The wall clock is read once; after that this never jumps or goes back.
std::uint64_t GetTimeMs();

/// Seconds from an arbitrary start, for measuring short stretches.
double GetHighResolutionTime();

/// In Hz; 0 if the system does not tell.
double GetCPUFrequency();

/// Events carry no time on this platform: the stamp is always 0.
void GetEventTimestamp(unsigned eventCode, std::uint64_t* timestamp);

/// Another source for GetTimeMs, and so for every timer and animation. Tests step one by hand.
class Clock
{
public:
    virtual ~Clock() = default;

    /// Called from any thread.
    virtual std::uint64_t NowMs() const = 0;
};

/// Null brings the real clock back. Returns the clock that was in use.
Clock* SetClock(Clock* clock);

} // namespace Util
