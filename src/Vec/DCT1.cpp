#include "Vec/DCT1.h"

#include <cmath>
#include <numbers>

namespace DSP
{

void DCT1::Init(std::uint32_t size)
{
    m_intervals = size - 1;
    m_fft.SetSize(m_intervals);
    m_work.resize(m_intervals + 2);
    m_sine.resize(m_intervals);
    m_cosine.resize(m_intervals);
    for (std::uint32_t k = 0; k < m_intervals; ++k)
    {
        const double angle = std::numbers::pi * k / m_intervals;
        m_sine[k] = static_cast<float>(std::sin(angle));
        m_cosine[k] = static_cast<float>(std::cos(angle));
    }
}

// The input is folded so that one real FFT holds the even outputs in its real parts and the steps between
// successive odd outputs in its imaginary parts.
void DCT1::Transform(const float* src, float* dst)
{
    const std::uint32_t last = m_intervals;
    const std::uint32_t middle = last / 2;

    m_work[0] = (src[0] + src[last]) / 2;
    m_work[middle] = src[middle];
    double oddOutput = (src[0] - src[last]) / 2.0;
    for (std::uint32_t j = 1; j < middle; ++j)
    {
        const float difference = src[j] - src[last - j];
        const float mean = (src[j] + src[last - j]) / 2;
        m_work[j] = mean - m_sine[j] * difference;
        m_work[last - j] = mean + m_sine[j] * difference;
        oddOutput += difference * m_cosine[j];
    }

    m_fft.Forward(m_work.data(), m_work.data());
    for (std::uint32_t k = 0; k < last; k += 2)
    {
        oddOutput -= m_work[k + 1];
        dst[k] = m_work[k];
        dst[k + 1] = static_cast<float>(oddOutput);
    }
    dst[last] = m_work[last];
}

} // namespace DSP
