/*
 * Rebuilds the transform when the size changes; copying assigns only the size, never the other
 * object's state.
 */
#include "Vec/RealFFT.h"

#include <algorithm>

namespace DSP
{

RealFFT& RealFFT::operator=(const RealFFT& other)
{
    SetSize(other.m_size);
    return *this;
}

void RealFFT::SetSize(std::uint32_t size)
{
    constexpr std::uint32_t kSmallestTransform = 2;
    if (size == m_size)
        return;
    // A size of 1 still gets a two-point transform, while m_size keeps the 1.
    m_transform.emplace(std::max(size, kSmallestTransform));
    m_size = size;
}

} // namespace DSP
