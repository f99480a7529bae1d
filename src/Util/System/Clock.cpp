/*
 * Tells the time from the steady clock, moved by a fixed offset to count from 2001, unless another
 * clock is installed. The other functions read the system directly and ignore an installed clock.
 */
#include "Util/System/Clock.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>

namespace Util
{
namespace
{

using namespace std::chrono;

// Added before rounding down, which rounds to the nearest millisecond: 1.5 ms gives 2, 1.4 ms
// gives 1.
constexpr auto kHalfMillisecond = 500us;

// Not owned: a clock must stay alive until another has replaced it and no call still uses it.
constinit std::atomic<Clock*> installedClock = nullptr;

/// What the steady clock lacks to the time since 2001.
nanoseconds MeasureAnchor()
{
    constexpr sys_days kEpoch = 2001y / January / 1;
    const nanoseconds sinceEpoch = std::max(system_clock::now() - kEpoch, 0ns);
    return sinceEpoch - steady_clock::now().time_since_epoch();
}

} // namespace

std::uint64_t GetTimeMs()
{
    if (const Clock* clock = installedClock)
        return clock->NowMs();

    static const nanoseconds anchor = MeasureAnchor();
    const nanoseconds now = anchor + steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(floor<milliseconds>(now + kHalfMillisecond).count());
}

double GetHighResolutionTime()
{
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double GetCPUFrequency()
{
    constexpr double kHzPerMHz = 1e6;

    std::ifstream info;
    // Keeps the decimal point readable whatever the global locale is.
    info.imbue(std::locale::classic());
    info.open("/proc/cpuinfo");
    std::string word;
    // From "cpu MHz : 2400.000" this stops after "MHz", leaving the colon and the number, for
    // 2.4e9 Hz. Without a match the stream has failed and the result is 0.
    while (info >> word && word != "MHz")
        continue;

    char colon = 0;
    double megahertz = 0.0;
    return info >> colon >> megahertz ? megahertz * kHzPerMHz : 0.0;
}

void GetEventTimestamp(unsigned, std::uint64_t* timestamp)
{
    *timestamp = 0;
}

Clock* SetClock(Clock* clock)
{
    return installedClock.exchange(clock);
}

} // namespace Util
