#pragma once

#include "Session.h"

#include <benchmark/benchmark.h>

#include <array>

namespace Bench
{

/// The unit of cost: one channel of a scalar float biquad, over a block.
struct YardstickFilter
{
    void Process(const float* input)
    {
        constexpr float kB0 = 0.02f, kB1 = 0.04f, kB2 = 0.02f, kA1 = -1.56f, kA2 = 0.64f;
        constexpr float kAgainstDenormals = 1e-10f;
        std::array<float, kBlockSize> output;
        for (uint32_t i = 0; i < kBlockSize; ++i)
        {
            const float x = input[i] + kAgainstDenormals;
            output[i] = kB0 * x + z1;
            z1 = kB1 * x + z2 - kA1 * output[i];
            z2 = kB2 * x - kA2 * output[i];
        }
        benchmark::DoNotOptimize(output);
    }

    float z1 = 0, z2 = 0;
};

} // namespace Bench
