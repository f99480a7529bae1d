// These come first in the program, since only then is the first instance truly the first.

#include "Figures.h"
#include "Session.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <limits>
#include <unistd.h>

namespace Bench
{
namespace
{

double ResidentMebibytes()
{
    constexpr double kMebibyte = 1 << 20;
    double mappedPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMebibyte;
}

/// Adds an instance and answers the seconds that this took. Then it plays, since untouched memory is not resident.
double AddAndPlay(std::deque<Session>& sessions)
{
    const double seconds = ProcessorTime([&] { sessions.emplace_back(); });
    for (uint8_t note = kFirstNote; note <= kLastNote; ++note)
    {
        sessions.back().Press(note);
        for (uint32_t block = 0; block < kBarBlocks / 4; ++block)
            sessions.back().PlayBlock();
        sessions.back().Release(note);
    }
    return seconds;
}

void Instances(benchmark::State& state)
{
    benchmark::DoNotOptimize(Music());
    std::deque<Session> sessions;

    const double withNone = ResidentMebibytes();
    const double first = AddAndPlay(sessions);
    const double withOne = ResidentMebibytes();

    double further = std::numeric_limits<double>::max();
    for (auto _ : state)
        further = std::min(further, AddAndPlay(sessions));
    const double growth = (ResidentMebibytes() - withOne) / static_cast<double>(state.iterations());

    Report(state, {"memory: first instance, with the core's code", withOne - withNone, 50, "MiB"});
    Report(state, {"memory: each further one", growth, 20, "MiB each"});
    Report(state, {"creation: first instance, with loading", first * kMilliseconds, 60, "CPU ms"});
    Report(state, {"creation: each further one", further * kMilliseconds, 15, "CPU ms each"});
}
BENCHMARK(Instances)->Iterations(6);

} // namespace
} // namespace Bench
