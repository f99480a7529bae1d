/*
 * Holds the stream format and grows the block size when a longer block arrives.
 */
#include "DSP/Toolbox/Blocks/AudioProcessor.h"

#include <algorithm>

namespace DSP
{

void AudioProcessor::Init(std::uint32_t channels, std::uint32_t sampleRate, std::uint32_t maxBlockSize)
{
    m_channels = channels;
    m_sampleRate = sampleRate;
    m_maxBlockSize = std::max(maxBlockSize, 1u);
}

void AudioProcessor::Process(float* const*, std::uint32_t frames, float* const*)
{
    if (frames > m_maxBlockSize)
        SetMaxBlockSize(frames);
}

void AudioProcessor::SetMaxBlockSize(std::uint32_t frames)
{
    // Goes through the virtual Init, so subclasses that size their buffers there follow the
    // change.
    Init(m_channels, m_sampleRate, frames);
}

} // namespace DSP
