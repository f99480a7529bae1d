/*
 * Declares the layout changes and reversals for float and double; the caller supplies every output
 * array.
 */
#pragma once

#include <cstdint>

/// Changes between planar and interleaved audio, and reversal.
namespace Vec
{

// src holds one pointer per channel, each to frames samples, and dst needs room for channels *
// frames.
void Interleave_32f(std::uint32_t channels, std::uint32_t frames, const float* const* src, float* dst);
void Interleave_64f(std::uint32_t channels, std::uint32_t frames, const double* const* src, double* dst);
void Deinterleave_32f(std::uint32_t channels, std::uint32_t frames, const float* src, float* const* dst);
void Deinterleave_64f(std::uint32_t channels, std::uint32_t frames, const double* src, double* const* dst);

// Reverses within the one array, while the versions without _I need a separate destination.
void Flip_32f_I(std::uint32_t count, float* srcDst);
void Flip_64f_I(std::uint32_t count, double* srcDst);
void Flip_32f(std::uint32_t count, const float* src, float* dst);
void Flip_64f(std::uint32_t count, const double* src, double* dst);

} // namespace Vec
