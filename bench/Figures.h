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

/// Prints the load average of the machine, since it tells how far the times can be trusted.
void PrintLoad(const char* when);

/// How long `work` takes, in seconds.
double Time(const auto& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The processor time that this thread has had, in the program and in the kernel.
double ThreadSeconds();

/// Like Time, for work so long that a busy machine would interrupt it. Waiting does not count.
double ProcessorTime(const auto& work)
{
    const double start = ThreadSeconds();
    work();
    return ThreadSeconds() - start;
}

inline constexpr double kMilliseconds = 1000.0, kPerCent = 100.0;

} // namespace Bench
