/*
 * Converts between one array per channel and a single array of frames, and reverses arrays. The
 * public functions choose the element type and forward to shared templates or standard algorithms;
 * stereo float input is split by CplxToReal_32f instead, treating each left and right pair as one
 * complex value.
 */
#include "Vec/Reorder.h"

#include "Vec/Complex.h"

#include <algorithm>

namespace Vec
{
namespace
{

constexpr std::uint32_t kStereo = 2;

// The std::size_t parameters widen the 32-bit arguments, so the index product does not wrap at 32
// bits on a 64-bit platform. In stereo, frame 2 of channel 1 goes to element 2 * 2 + 1 = 5.
template <class T>
void Interleave(std::size_t channels, std::size_t frames, const T* const* src, T* dst)
{
    for (std::size_t channel = 0; channel < channels; ++channel)
        for (std::size_t frame = 0; frame < frames; ++frame)
            dst[frame * channels + channel] = src[channel][frame];
}

template <class T>
void Deinterleave(std::size_t channels, std::size_t frames, const T* src, T* const* dst)
{
    for (std::size_t channel = 0; channel < channels; ++channel)
        for (std::size_t frame = 0; frame < frames; ++frame)
            dst[channel][frame] = src[frame * channels + channel];
}

} // namespace

void Interleave_32f(std::uint32_t channels, std::uint32_t frames, const float* const* src, float* dst)
{
    Interleave(channels, frames, src, dst);
}

void Interleave_64f(std::uint32_t channels, std::uint32_t frames, const double* const* src, double* dst)
{
    Interleave(channels, frames, src, dst);
}

// With no frames, dst[0] and dst[1] are not read, because the general loop then does nothing.
void Deinterleave_32f(std::uint32_t channels, std::uint32_t frames, const float* src, float* const* dst)
{
    // The common case vectorises, since its stride is known.
    if (channels == kStereo && frames > 0)
        CplxToReal_32f(frames, src, dst[0], dst[1]);
    else
        Deinterleave(channels, frames, src, dst);
}

void Deinterleave_64f(std::uint32_t channels, std::uint32_t frames, const double* src, double* const* dst)
{
    Deinterleave(channels, frames, src, dst);
}

// Swaps from both ends inwards, so an odd count leaves the middle element in place.
void Flip_32f_I(std::uint32_t count, float* srcDst)
{
    std::reverse(srcDst, srcDst + count);
}

void Flip_64f_I(std::uint32_t count, double* srcDst)
{
    std::reverse(srcDst, srcDst + count);
}

// The arrays must not overlap, since writing the front of dst would destroy source elements still
// to be read; Flip_32f_I reverses in place.
void Flip_32f(std::uint32_t count, const float* src, float* dst)
{
    std::reverse_copy(src, src + count, dst);
}

void Flip_64f(std::uint32_t count, const double* src, double* dst)
{
    std::reverse_copy(src, src + count, dst);
}

} // namespace Vec
