/*
 * Computes an unnormalised forward FFT in place: it reorders the data by bit-reversed index, then
 * merges ever longer transforms in pairs. The constructor builds both tables, and Forward only
 * reads them.
 */
#include "Vec/FFTCore.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Vec
{

template <class T>
std::vector<Complex<T>> MakeTwiddles(std::size_t size)
{
    std::vector<Complex<T>> twiddles(size / 2);
    for (std::size_t k = 0; k < twiddles.size(); ++k)
    {
        const double angle = -2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(size);
        twiddles[k] = {static_cast<T>(std::cos(angle)), static_cast<T>(std::sin(angle))};
    }
    return twiddles;
}

template <class T>
FFTCore<T>::FFTCore(std::uint32_t order)
    : m_bitReversed(std::size_t{1} << order), m_twiddles(MakeTwiddles<T>(m_bitReversed.size()))
{
    // Builds each entry from that of i / 2: for order 3, entry 3 is 6, so entry 6 is 6 >> 1 = 3.
    for (std::uint32_t i = 1; i < m_bitReversed.size(); ++i)
        m_bitReversed[i] = (m_bitReversed[i >> 1] >> 1) | ((i & 1) << (order - 1));
}

template <class T>
void FFTCore<T>::Forward(Complex<T>* data) const
{
    const std::size_t size = m_bitReversed.size();
    for (std::size_t i = 0; i < size; ++i)
        if (m_bitReversed[i] > i)
            std::swap(data[i], data[m_bitReversed[i]]);

    for (std::size_t span = 1; span < size; span *= 2)
    {
        const std::size_t twiddleStep = size / (2 * span);
        for (Complex<T>* even = data; even != data + size; even += 2 * span)
        {
            Complex<T>* odd = even + span;
            for (std::size_t k = 0; k < span; ++k)
            {
                const Complex<T> turned = odd[k] * m_twiddles[k * twiddleStep];
                // odd[k] is written first because both results need the old even[k].
                odd[k] = even[k] - turned;
                even[k] = even[k] + turned;
            }
        }
    }
}

template std::vector<Complex_Float> MakeTwiddles(std::size_t);
template std::vector<Complex_Double> MakeTwiddles(std::size_t);
template class FFTCore<float>;
template class FFTCore<double>;

} // namespace Vec
