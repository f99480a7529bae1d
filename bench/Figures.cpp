/*
 * Gathers the figures that benchmarks report into one list, in the order they come, and prints it
 * as a Markdown table; the thread's processor time and the load average come from the system.
 */
#include "Figures.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace Bench
{
namespace
{

std::vector<Figure> g_figures;

} // namespace

double ThreadSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / std::nano::den;
}

void Report(benchmark::State& state, const Figure& figure)
{
    // A benchmark that reports several figures in one unit names the later ones.
    state.counters[state.counters.contains(figure.unit) ? figure.name : figure.unit] = figure.value;
    // The copy holds only pointers to the name and unit, so both strings must last until the table
    // is printed, as literals do.
    g_figures.push_back(figure);
}

void PrintTable()
{
    std::printf("\n| case | measured | at most | unit | |\n|---|--:|--:|---|---|\n");
    for (const Figure& figure : g_figures)
    {
        std::printf("| %-45s | %7.2f | %4g | %-20s | %-4s |\n", figure.name, figure.value, figure.limit, figure.unit,
                    figure.value > figure.limit ? "over" : "");
    }
}

void PrintLoad(const char* when)
{
    std::array<double, 3> load{};
    // Prints nothing unless the system gives all three averages.
    if (getloadavg(load.data(), static_cast<int>(load.size())) == static_cast<int>(load.size()))
        std::printf("Load average %s: %.2f, %.2f, %.2f (1, 5 and 15 minutes)\n", when, load[0], load[1], load[2]);
}

} // namespace Bench
