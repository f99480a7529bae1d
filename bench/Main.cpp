/*
 * Runs the registered benchmarks within the sandbox and prints their table only afterwards, since
 * it fills while they report.
 */
#include "Figures.h"
#include "Support/Common/Sandbox.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;

    Testing::Sandbox::Enter();
    Bench::PrintLoad("at the start");
    benchmark::RunSpecifiedBenchmarks();
    Bench::PrintTable();
    Bench::PrintLoad("at the end");
    Testing::Sandbox::Leave();
    return EXIT_SUCCESS;
}
