/*
 * Transforms a frame in place, forward or inverse, with a heap state that holds the rotation table
 * and the scratch arrays. Each direction loads the folded values, calls TransformFolded and
 * unpacks the result into the caller's array. Either init function makes a state that serves both
 * directions. Every transform overwrites the scratch, so two calls must not use one state at the
 * same time.
 */
#include "Vec/MDCT.h"

#include "Vec/FFTImpl.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Vec
{

/// Both directions fold their input into N / 4 complex values and run one FFT between two equal rotations.
struct MDCTState_32f
{
    explicit MDCTState_32f(std::uint32_t samples)
        : size(samples),
          half(size / 2),
          quarter(size / 4),
          fft(quarter),
          shifted(size),
          rotation(quarter),
          folded(quarter)
    {
        constexpr double kBinOffset = 1.0 / 8;
        for (std::uint32_t k = 0; k < quarter; ++k)
        {
            const double angle = 2 * std::numbers::pi * (k + kBinOffset) / size;
            rotation[k] = {static_cast<float>(std::cos(angle)), static_cast<float>(-std::sin(angle))};
        }
    }

    void TransformFolded(float gain)
    {
        // Dividing by the root of N in each direction splits the 1 / N of a round trip evenly
        // between them.
        const float scale = gain / std::sqrt(static_cast<float>(size));
        Mul_32fc_I(quarter, rotation.data(), folded.data());
        fft.Forward(folded.data(), folded.data());
        for (std::uint32_t k = 0; k < quarter; ++k)
            folded[k] = folded[k] * rotation[k] * scale;
    }

    // The order of these members matters twice: the constructor derives the later ones from the
    // earlier, and the structured bindings below name them by position.
    std::uint32_t size;
    std::uint32_t half;
    std::uint32_t quarter;
    FFTImpl<FFTState_Complex_Float_Interleaved, Complex_Float> fft;
    std::vector<float> shifted; ///< The frame delayed by a quarter; what wraps around changes sign.
    std::vector<Complex_Float> rotation;
    std::vector<Complex_Float> folded;
};

namespace
{

// A round trip multiplies by 2 * 8 / N here, by N / 4 in the two FFTs and by 1 / 4 in the two
// halvings, which makes 1. What comes back is the delayed frame minus its own mirror image, and
// overlapping windowed frames cancel the mirror.
constexpr float kForwardGain = 2.0f;
constexpr float kInverseGain = 8.0f;

} // namespace

void MDCTFwdInitAlloc_32f(MDCTState_32f** state, std::uint32_t size)
{
    *state = new MDCTState_32f(size);
}

void MDCTFwdGetBufSize_32f(const MDCTState_32f*, std::uint32_t* size)
{
    *size = 1;
}

void MDCTFwd_32f(float* data, MDCTState_32f* state)
{
    auto& [size, half, quarter, fft, shifted, rotation, folded] = *state;

    // For N = 8 the delayed frame is -d6, -d7, d0, d1, d2, d3, d4, d5. Having this copy lets the
    // results overwrite data.
    for (std::uint32_t i = 0; i < size; ++i)
        shifted[i] = i < quarter ? -data[size - quarter + i] : data[i - quarter];
    for (std::uint32_t k = 0; k < quarter; ++k)
        folded[k] = {(shifted[2 * k] - shifted[size - 1 - 2 * k]) / 2,
                     (shifted[half - 1 - 2 * k] - shifted[half + 2 * k]) / 2};

    state->TransformFolded(kForwardGain);

    // Real parts fill the even places upwards and negated imaginary parts the odd places
    // downwards. Only the first N / 2 elements are written; the rest keep their input.
    for (std::uint32_t k = 0; k < quarter; ++k)
    {
        data[2 * k] = folded[k].re;
        data[half - 1 - 2 * k] = -folded[k].im;
    }
}

void MDCTFwdFree_32f(MDCTState_32f* state)
{
    delete state;
}

void MDCTInvInitAlloc_32f(MDCTState_32f** state, std::uint32_t size)
{
    MDCTFwdInitAlloc_32f(state, size);
}

void MDCTInvGetBufSize_32f(const MDCTState_32f* state, std::uint32_t* size)
{
    MDCTFwdGetBufSize_32f(state, size);
}

void MDCTInv_32f(float* data, MDCTState_32f* state)
{
    auto& [size, half, quarter, fft, shifted, rotation, folded] = *state;

    for (std::uint32_t k = 0; k < quarter; ++k)
        folded[k] = {data[2 * k] / 2, data[half - 1 - 2 * k] / 2};

    state->TransformFolded(kInverseGain);

    // The four targets cover every index once: for N = 8, k = 0 writes 0, 7, 4 and 3, and k = 1
    // writes 2, 5, 6 and 1.
    for (std::uint32_t k = 0; k < quarter; ++k)
    {
        shifted[2 * k] = folded[k].re;
        shifted[size - 1 - 2 * k] = -folded[k].re;
        shifted[half + 2 * k] = folded[k].im;
        shifted[half - 1 - 2 * k] = -folded[k].im;
    }
    // Undoes the forward delay, so the quarter that wrapped around gets its sign back.
    for (std::uint32_t i = 0; i < size; ++i)
        data[i] = i < size - quarter ? shifted[quarter + i] : -shifted[i + quarter - size];
}

void MDCTInvFree_32f(MDCTState_32f* state)
{
    MDCTFwdFree_32f(state);
}

} // namespace Vec
