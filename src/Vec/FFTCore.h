#pragma once

#include "Vec/Complex.h"

#include <cstdint>
#include <vector>

namespace Vec
{

/// The roots of unity e^(-2 pi i k / size) for k below size / 2, each computed in double.
template <class T>
std::vector<Complex<T>> MakeTwiddles(std::size_t size);

/// A radix-2, decimation-in-time forward transform of any power of two.
///
/// It works in place and keeps its accuracy at the very large sizes that filter design asks for.
template <class T>
class FFTCore
{
public:
    explicit FFTCore(std::uint32_t order);

    void Forward(Complex<T>* data) const;

private:
    std::vector<std::uint32_t> m_bitReversed;
    std::vector<Complex<T>> m_twiddles;
};

using FFTCore_32f = FFTCore<float>;
using FFTCore_64f = FFTCore<double>;

} // namespace Vec
