/*
 * Puts free functions over opaque state types in front of the FFT plans. Each state inherits its
 * whole behaviour from RealPlan or ComplexPlan, and the functions only create it, forward to it or
 * delete it. A state has to be created with an order above 0 before any transform, and freed once
 * by the function of its own family.
 */
#include "Vec/FFT.h"

#include "Vec/FFTPlan.h"

#include <bit>

namespace Vec
{

// A struct of its own rather than an alias, since the header declares the name as a struct. The
// inherited constructors let Create pass the order straight to the plan.
struct FFTState_Float : Detail::RealPlan<float>
{
    using RealPlan::RealPlan;
};

struct FFTState_Double : Detail::RealPlan<double>
{
    using RealPlan::RealPlan;
};

// Shares its plan type with FFTState_Complex_Float, yet stays a separate type, so the compiler
// rejects a state handed to the functions of the other data layout.
struct FFTState_Complex_Float_Interleaved : Detail::ComplexPlan<float>
{
    using ComplexPlan::ComplexPlan;
};

struct FFTState_Complex_Float : Detail::ComplexPlan<float>
{
    using ComplexPlan::ComplexPlan;
};

struct FFTState_Complex_Double_Interleaved : Detail::ComplexPlan<double>
{
    using ComplexPlan::ComplexPlan;
};

struct FFTState_Complex_Double : Detail::ComplexPlan<double>
{
    using ComplexPlan::ComplexPlan;
};

std::uint32_t FFTOrderFor(std::uint32_t size)
{
    // The bit width of size - 1 rounds the logarithm up: 1000 and 1024 both give 10, and 1025
    // gives 11. Sizes 0 and 1 are handled apart, because 0 - 1 would wrap round and give 32.
    return size > 1 ? static_cast<std::uint32_t>(std::bit_width(size - 1)) : 0;
}

namespace
{

template <class State>
void Create(State** state, std::uint32_t order)
{
    // With order 0 the caller's pointer isn't written, so it should start as null to show that no
    // state exists. A state already held there isn't freed, only overwritten.
    if (order > 0)
        *state = new State(order);
}

} // namespace

void FFTInitAlloc_R_32f(FFTState_Float** state, std::uint32_t order)
{
    Create(state, order);
}

// The state is never looked at, so the answer doesn't depend on it.
void FFTGetBufSize_R_32f(const FFTState_Float*, std::uint32_t* size)
{
    *size = 0;
}

// The unnamed last parameter is never read and may be null. The state is dereferenced and may not
// be.
void FFTForward_R_32f(const float* src, float* dst, FFTState_Float* state, std::uint8_t*)
{
    state->Forward(src, dst);
}

void FFTInverse_R_32f(const float* src, float* dst, FFTState_Float* state, std::uint8_t*)
{
    state->Inverse(src, dst);
}

// The pointer arrives by value, so the caller's copy still holds the old address afterwards and
// must not be used or freed again.
void FFTFree_R_32f(FFTState_Float* state)
{
    delete state;
}

void FFTInitAlloc_R_64f(FFTState_Double** state, std::uint32_t order)
{
    Create(state, order);
}

void FFTGetBufSize_R_64f(const FFTState_Double*, std::uint32_t* size)
{
    *size = 0;
}

void FFTForward_R_64f(const double* src, double* dst, FFTState_Double* state, std::uint8_t*)
{
    state->Forward(src, dst);
}

void FFTInverse_R_64f(const double* src, double* dst, FFTState_Double* state, std::uint8_t*)
{
    state->Inverse(src, dst);
}

void FFTFree_R_64f(FFTState_Double* state)
{
    delete state;
}

void FFTInitAlloc_C_32fc(FFTState_Complex_Float_Interleaved** state, std::uint32_t order)
{
    Create(state, order);
}

void FFTGetBufSize_C_32fc(const FFTState_Complex_Float_Interleaved*, std::uint32_t* size)
{
    *size = 0;
}

void FFTForward_C_32fc(const Complex_Float* src, Complex_Float* dst, FFTState_Complex_Float_Interleaved* state,
                       std::uint8_t*)
{
    // The two-pointer call picks the plan's interleaved form; the split families call the same
    // name with four pointers.
    state->Forward(src, dst);
}

void FFTInverse_C_32fc(const Complex_Float* src, Complex_Float* dst, FFTState_Complex_Float_Interleaved* state,
                       std::uint8_t*)
{
    state->Inverse(src, dst);
}

void FFTFree_C_32fc(FFTState_Complex_Float_Interleaved* state)
{
    delete state;
}

void FFTInitAlloc_C_32f(FFTState_Complex_Float** state, std::uint32_t order)
{
    Create(state, order);
}

void FFTGetBufSize_C_32f(const FFTState_Complex_Float*, std::uint32_t* size)
{
    *size = 0;
}

void FFTForward_C_32f(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, FFTState_Complex_Float* state,
                      std::uint8_t*)
{
    state->Forward(srcRe, srcIm, dstRe, dstIm);
}

void FFTInverse_C_32f(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, FFTState_Complex_Float* state,
                      std::uint8_t*)
{
    state->Inverse(srcRe, srcIm, dstRe, dstIm);
}

void FFTFree_C_32f(FFTState_Complex_Float* state)
{
    delete state;
}

void FFTInitAlloc_C_64fc(FFTState_Complex_Double_Interleaved** state, std::uint32_t order)
{
    Create(state, order);
}

void FFTGetBufSize_C_64fc(const FFTState_Complex_Double_Interleaved*, std::uint32_t* size)
{
    *size = 0;
}

// Plain interleaved doubles can be passed through AsComplex.
void FFTForward_C_64fc(const Complex_Double* src, Complex_Double* dst, FFTState_Complex_Double_Interleaved* state,
                       std::uint8_t*)
{
    state->Forward(src, dst);
}

void FFTInverse_C_64fc(const Complex_Double* src, Complex_Double* dst, FFTState_Complex_Double_Interleaved* state,
                       std::uint8_t*)
{
    state->Inverse(src, dst);
}

void FFTFree_C_64fc(FFTState_Complex_Double_Interleaved* state)
{
    delete state;
}

void FFTInitAlloc_C_64f(FFTState_Complex_Double** state, std::uint32_t order)
{
    Create(state, order);
}

void FFTGetBufSize_C_64f(const FFTState_Complex_Double*, std::uint32_t* size)
{
    *size = 0;
}

// Both source parts come before both destination parts, the order in which the plan takes them.
void FFTForward_C_64f(const double* srcRe, const double* srcIm, double* dstRe, double* dstIm,
                      FFTState_Complex_Double* state, std::uint8_t*)
{
    state->Forward(srcRe, srcIm, dstRe, dstIm);
}

void FFTInverse_C_64f(const double* srcRe, const double* srcIm, double* dstRe, double* dstIm,
                      FFTState_Complex_Double* state, std::uint8_t*)
{
    state->Inverse(srcRe, srcIm, dstRe, dstIm);
}

void FFTFree_C_64f(FFTState_Complex_Double* state)
{
    delete state;
}

} // namespace Vec
