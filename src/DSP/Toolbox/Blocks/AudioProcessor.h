#pragma once

#include "Util/Object/noncopyable.h"

#include <cstdint>

namespace DSP
{

/// The base of processors that take planar audio block by block. One thread at a time may use one.
class AudioProcessor : noncopyable
{
public:
    static constexpr std::uint32_t kDefaultMaxBlockSize = 4096;

    virtual ~AudioProcessor() = default;

    virtual void Init(std::uint32_t channels, std::uint32_t sampleRate, std::uint32_t maxBlockSize);
    /// A null output means in place. The base only makes room for the block; subclasses call it first.
    virtual void Process(float* const* input, std::uint32_t frames, float* const* output);
    /// Forgets the audio heard so far.
    virtual void Reset() {}
    virtual void SetMaxBlockSize(std::uint32_t frames);

    std::uint32_t GetMaxBlockSize() const { return m_maxBlockSize; }
    std::uint32_t GetNumChannels() const { return m_channels; }
    std::uint32_t GetSampleRate() const { return m_sampleRate; }
    /// In frames.
    std::uint32_t GetLatency() const { return m_latency; }

protected:
    void SetLatency(std::uint32_t frames) { m_latency = frames; }

private:
    std::uint32_t m_maxBlockSize = kDefaultMaxBlockSize;
    std::uint32_t m_channels = 0;
    std::uint32_t m_sampleRate = 0;
    std::uint32_t m_latency = 0;
};

} // namespace DSP
