#pragma once

#include <span>

namespace Audio::Decode
{

/// Deals `frames` interleaved frames out to one array per channel, from `firstFrame` of each array on.
template <typename Sample>
void Deinterleave(const Sample* pFrames, unsigned frames, std::span<Sample* const> channels, unsigned firstFrame = 0)
{
    for (unsigned frame = firstFrame; frame < firstFrame + frames; ++frame)
        for (Sample* pChannel : channels)
            pChannel[frame] = *pFrames++;
}

} // namespace Audio::Decode
