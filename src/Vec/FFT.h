#pragma once

#include "Vec/Complex.h"

#include <cstdint>

/// Fourier transforms of N = 2^order points, in six families that follow one pattern.
///
/// - Forward transforms are unnormalised; inverse transforms divide by N. Source and destination may be one array.
/// - A real spectrum is N + 2 values: bins 0 to N/2 as (real, imaginary) pairs.
/// - Creating a state of order 0 does nothing. Freeing a null state does nothing.
/// - A state carries its own work space, so a transform never allocates and ignores `buffer`, whose size is
///   reported as 0. One thread at a time may use a state.
namespace Vec
{

struct FFTState_Float;
struct FFTState_Double;
struct FFTState_Complex_Float;
struct FFTState_Complex_Float_Interleaved;
struct FFTState_Complex_Double;
struct FFTState_Complex_Double_Interleaved;

/// The smallest order whose transform has at least `size` points.
std::uint32_t FFTOrderFor(std::uint32_t size);

// Real float
void FFTInitAlloc_R_32f(FFTState_Float** state, std::uint32_t order);
void FFTGetBufSize_R_32f(const FFTState_Float* state, std::uint32_t* size);
void FFTForward_R_32f(const float* src, float* dst, FFTState_Float* state, std::uint8_t* buffer);
void FFTInverse_R_32f(const float* src, float* dst, FFTState_Float* state, std::uint8_t* buffer);
void FFTFree_R_32f(FFTState_Float* state);

// Real double
void FFTInitAlloc_R_64f(FFTState_Double** state, std::uint32_t order);
void FFTGetBufSize_R_64f(const FFTState_Double* state, std::uint32_t* size);
void FFTForward_R_64f(const double* src, double* dst, FFTState_Double* state, std::uint8_t* buffer);
void FFTInverse_R_64f(const double* src, double* dst, FFTState_Double* state, std::uint8_t* buffer);
void FFTFree_R_64f(FFTState_Double* state);

// Complex float, interleaved
void FFTInitAlloc_C_32fc(FFTState_Complex_Float_Interleaved** state, std::uint32_t order);
void FFTGetBufSize_C_32fc(const FFTState_Complex_Float_Interleaved* state, std::uint32_t* size);
void FFTForward_C_32fc(const Complex_Float* src, Complex_Float* dst, FFTState_Complex_Float_Interleaved* state,
                       std::uint8_t* buffer);
void FFTInverse_C_32fc(const Complex_Float* src, Complex_Float* dst, FFTState_Complex_Float_Interleaved* state,
                       std::uint8_t* buffer);
void FFTFree_C_32fc(FFTState_Complex_Float_Interleaved* state);

// Complex float, split
void FFTInitAlloc_C_32f(FFTState_Complex_Float** state, std::uint32_t order);
void FFTGetBufSize_C_32f(const FFTState_Complex_Float* state, std::uint32_t* size);
void FFTForward_C_32f(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, FFTState_Complex_Float* state,
                      std::uint8_t* buffer);
void FFTInverse_C_32f(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, FFTState_Complex_Float* state,
                      std::uint8_t* buffer);
void FFTFree_C_32f(FFTState_Complex_Float* state);

// Complex double, interleaved
void FFTInitAlloc_C_64fc(FFTState_Complex_Double_Interleaved** state, std::uint32_t order);
void FFTGetBufSize_C_64fc(const FFTState_Complex_Double_Interleaved* state, std::uint32_t* size);
void FFTForward_C_64fc(const Complex_Double* src, Complex_Double* dst, FFTState_Complex_Double_Interleaved* state,
                       std::uint8_t* buffer);
void FFTInverse_C_64fc(const Complex_Double* src, Complex_Double* dst, FFTState_Complex_Double_Interleaved* state,
                       std::uint8_t* buffer);
void FFTFree_C_64fc(FFTState_Complex_Double_Interleaved* state);

// Complex double, split
void FFTInitAlloc_C_64f(FFTState_Complex_Double** state, std::uint32_t order);
void FFTGetBufSize_C_64f(const FFTState_Complex_Double* state, std::uint32_t* size);
void FFTForward_C_64f(const double* srcRe, const double* srcIm, double* dstRe, double* dstIm,
                      FFTState_Complex_Double* state, std::uint8_t* buffer);
void FFTInverse_C_64f(const double* srcRe, const double* srcIm, double* dstRe, double* dstIm,
                      FFTState_Complex_Double* state, std::uint8_t* buffer);
void FFTFree_C_64f(FFTState_Complex_Double* state);

} // namespace Vec
