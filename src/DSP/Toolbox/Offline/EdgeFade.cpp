/*
 * Keeps a copy of the original around one edge, taken by Load before the render replaces it, and
 * blends it into the rendered blocks that Apply is given.
 */
#include "DSP/Toolbox/Offline/EdgeFade.h"

#include "DSP/Toolbox/Offline/RegionSource.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DSP
{

EdgeFade::EdgeFade(Direction direction, std::uint64_t start, std::uint32_t length)
    : m_direction(direction), m_start(start), m_length(length)
{}

bool EdgeFade::Load(RegionSource& source, std::uint32_t channels)
{
    // A fade that runs past the source's end is cut short. The start must not lie beyond that end,
    // because the subtraction is unsigned.
    const auto frames = static_cast<std::uint32_t>(std::min<std::uint64_t>(m_length, source.GetLength() - m_start));
    m_original.Init({.channels = channels, .capacity = frames});
    return source.Read(m_start, frames, m_original.Pointers());
}

void EdgeFade::Apply(float* const* block, std::uint64_t position, std::uint32_t frames) const
{
    const double sign = m_direction == Direction::IntoRegion ? 1 : -1;
    const std::uint64_t end = std::min(position + frames, m_start + m_original.GetSize());
    for (std::uint64_t frame = std::max(position, m_start); frame < end; ++frame)
    {
        const std::uint64_t step = frame - m_start;
        // The half step centres the curve: over 4 frames into a region, the original's share goes
        // from about 0.96 to 0.04. A shortened fade still follows the full length's curve.
        const double angle = std::numbers::pi * (static_cast<double>(step) + 0.5) / m_length;
        const auto originalShare = static_cast<float>((1 + sign * std::cos(angle)) / 2);
        for (std::uint32_t channel = 0; channel < m_original.GetFormat().channels; ++channel)
        {
            float& sample = block[channel][frame - position];
            sample += (m_original[channel][step] - sample) * originalShare;
        }
    }
}

} // namespace DSP
