#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace Bench
{

/// One row of the table.
struct Figure
{
    const char* name;
    double value;
    double limit;
    const char* unit;
};

/// Adds the figure to the benchmark's counters and to the table.
void Report(benchmark::State& state, const Figure& figure);

/// Prints all that has been reported, in Markdown.
void PrintTable();

/// How long `work` takes, in seconds.
double Time(const auto& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline constexpr double kMilliseconds = 1000.0, kPerCent = 100.0;

} // namespace Bench
