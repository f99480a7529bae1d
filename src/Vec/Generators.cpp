/*
 * Fills arrays with a ramp, a sine or pseudo-random noise. Each noise value advances the seed
 * inside a heap-allocated state, so a later call continues the sequence and equal seeds repeat it.
 */
#include "Vec/Generators.h"

#include <cmath>
#include <numbers>

namespace Vec
{

void LinearRamp_32f(std::uint32_t count, float* dst, float start, float end)
{
    // One element has no step to span, so the divisor becomes 1 and only start is written; five
    // elements from 0 to 1 give 0, 0.25, 0.5, 0.75 and 1.
    const auto steps = static_cast<float>(count > 1 ? count - 1 : 1);
    for (std::uint32_t i = 0; i < count; ++i)
        dst[i] = start + (end - start) * static_cast<float>(i) / steps;
}

void Tone_32f(std::uint32_t count, float* dst, std::uint32_t period, float amplitude)
{
    if (period == 0)
        return;
    for (std::uint32_t i = 0; i < count; ++i)
        dst[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * i / period));
}

std::uint32_t Rand15(std::uint32_t* state)
{
    constexpr std::uint32_t kMultiplier = 214013;
    constexpr std::uint32_t kIncrement = 2531011;
    constexpr int kWeakLowBits = 16;

    *state = *state * kMultiplier + kIncrement;
    // The low bits of a generator modulo 2^32 repeat soonest, so they are dropped: a state of 0
    // steps to 2531011 and returns 38.
    return (*state >> kWeakLowBits) & kRand15Max;
}

void RandUniformInitAlloc_32f(RandUniformState_32f** state, std::uint32_t seed, float low, float high)
{
    *state = new RandUniformState_32f{.low = low, .high = high, .seed = seed, .scale = (high - low) / kRand15Max};
}

void RandUniform_32f(RandUniformState_32f* state, std::uint32_t count, float* dst)
{
    for (std::uint32_t i = 0; i < count; ++i)
        dst[i] = state->low + static_cast<float>(Rand15(&state->seed)) * state->scale;
}

void RandUniformFree_32f(RandUniformState_32f* state)
{
    delete state;
}

} // namespace Vec
