#include "Figures.h"

#include <cstdio>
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
    state.counters[figure.unit] = figure.value;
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

} // namespace Bench
