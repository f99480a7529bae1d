#pragma once

#include <cstdint>

/// Ramps, tones and repeatable noise.
namespace Vec
{

/// From `start` to `end`, both included.
void LinearRamp_32f(std::uint32_t count, float* dst, float start, float end);
/// A sine that repeats every `period` elements; a period of 0 writes nothing.
void Tone_32f(std::uint32_t count, float* dst, std::uint32_t period, float amplitude);

constexpr std::uint32_t kRand15Max = 0x7FFF;

/// Steps a linear congruential generator and returns 0 to kRand15Max.
std::uint32_t Rand15(std::uint32_t* state);

struct RandUniformState_32f
{
    float low;
    float high;
    std::uint32_t seed;
    float scale;
};

void RandUniformInitAlloc_32f(RandUniformState_32f** state, std::uint32_t seed, float low, float high);
void RandUniform_32f(RandUniformState_32f* state, std::uint32_t count, float* dst);
void RandUniformFree_32f(RandUniformState_32f* state);

} // namespace Vec
