#pragma once

#include "Vec/RealFFT.h"

#include <vector>

namespace DSP
{

/// The discrete cosine transform of type I, on M + 1 values where M is a power of two:
/// X[k] = (x[0] + (-1)^k x[M]) / 2 + the sum over 0 < j < M of x[j] cos(pi j k / M).
class DCT1
{
public:
    void Init(std::uint32_t size);
    void Transform(const float* src, float* dst);

private:
    std::uint32_t m_intervals = 0;
    RealFFT m_fft;
    std::vector<float> m_work;
    std::vector<float> m_sine;
    std::vector<float> m_cosine;
};

} // namespace DSP
