#pragma once

#include "Vec/FFT.h"

#include <memory>

namespace Vec
{

/// The functions of the family that a state belongs to.
template <class State>
struct FFTFamily;

template <>
struct FFTFamily<FFTState_Float>
{
    static constexpr auto kCreate = FFTInitAlloc_R_32f;
    static constexpr auto kForward = FFTForward_R_32f;
    static constexpr auto kInverse = FFTInverse_R_32f;
    static constexpr auto kFree = FFTFree_R_32f;
};

template <>
struct FFTFamily<FFTState_Double>
{
    static constexpr auto kCreate = FFTInitAlloc_R_64f;
    static constexpr auto kForward = FFTForward_R_64f;
    static constexpr auto kInverse = FFTInverse_R_64f;
    static constexpr auto kFree = FFTFree_R_64f;
};

template <>
struct FFTFamily<FFTState_Complex_Float_Interleaved>
{
    static constexpr auto kCreate = FFTInitAlloc_C_32fc;
    static constexpr auto kForward = FFTForward_C_32fc;
    static constexpr auto kInverse = FFTInverse_C_32fc;
    static constexpr auto kFree = FFTFree_C_32fc;
};

template <>
struct FFTFamily<FFTState_Complex_Double>
{
    static constexpr auto kCreate = FFTInitAlloc_C_64f;
    static constexpr auto kForward = FFTForward_C_64f;
    static constexpr auto kInverse = FFTInverse_C_64f;
    static constexpr auto kFree = FFTFree_C_64f;
};

/// Owns the state of the smallest transform that holds `size` points. Below two points there is none to run.
template <class State, class Sample>
class FFTImpl
{
public:
    explicit FFTImpl(std::uint32_t size) : m_order(FFTOrderFor(size))
    {
        State* state = nullptr;
        Family::kCreate(&state, m_order);
        m_pState.reset(state);
    }

    std::uint32_t GetOrder() const { return m_order; }
    State* GetState() { return m_pState.get(); }

    void Forward(const Sample* src, Sample* dst) { Family::kForward(src, dst, GetState(), nullptr); }
    void Inverse(const Sample* src, Sample* dst) { Family::kInverse(src, dst, GetState(), nullptr); }

    /// For the families that keep real and imaginary parts in separate arrays.
    void Forward(const Sample* srcRe, const Sample* srcIm, Sample* dstRe, Sample* dstIm)
    {
        Family::kForward(srcRe, srcIm, dstRe, dstIm, GetState(), nullptr);
    }
    void Inverse(const Sample* srcRe, const Sample* srcIm, Sample* dstRe, Sample* dstIm)
    {
        Family::kInverse(srcRe, srcIm, dstRe, dstIm, GetState(), nullptr);
    }

private:
    using Family = FFTFamily<State>;

    struct Free
    {
        void operator()(State* state) const { Family::kFree(state); }
    };

    std::uint32_t m_order;
    std::unique_ptr<State, Free> m_pState;
};

} // namespace Vec

namespace DSP
{

/// The transform of real signals of a sample type.
template <class Sample>
class FFTImpl;

template <>
class FFTImpl<double> : public Vec::FFTImpl<Vec::FFTState_Double, double>
{
public:
    using Vec::FFTImpl<Vec::FFTState_Double, double>::FFTImpl;
};

} // namespace DSP
