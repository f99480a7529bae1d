#include "Support/Common/Sandbox.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

// The engine's cases read the bundle's sounds; nothing may come from the home folder of whoever runs it.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;

    Testing::Sandbox::Enter();
    Testing::Sandbox::InstallSupportFiles();
    benchmark::RunSpecifiedBenchmarks();
    Testing::Sandbox::Leave();
    return EXIT_SUCCESS;
}
