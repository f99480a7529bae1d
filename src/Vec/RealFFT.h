#pragma once

#include "Vec/FFTImpl.h"

#include <optional>

namespace DSP
{

/// A resizable transform of real floats: N samples to N + 2 spectrum values and back, N being the size rounded up
/// to a power of two. A copy has a state of its own.
class RealFFT
{
public:
    RealFFT() = default;
    explicit RealFFT(std::uint32_t size) { SetSize(size); }
    RealFFT(const RealFFT& other) : RealFFT(other.m_size) {}
    RealFFT& operator=(const RealFFT& other);

    void SetSize(std::uint32_t size);
    std::uint32_t GetSize() const { return m_size; }

    void Forward(const float* src, float* dst) { m_transform->Forward(src, dst); }
    void Inverse(const float* src, float* dst) { m_transform->Inverse(src, dst); }

private:
    std::uint32_t m_size = 0;
    std::optional<Vec::FFTImpl<Vec::FFTState_Float, float>> m_transform;
};

} // namespace DSP
