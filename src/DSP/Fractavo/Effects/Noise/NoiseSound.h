#pragma once

#include "DSP/Fractavo/Effects/Noise/NoiseTableNames.h"
#include "Util/System/PrefaultedArray.h"
#include "Util/Text/String.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>

namespace DSP::Fractavo
{

/// One channel's samples of a sound whose frames hold `kChannels` samples each, frame by frame.
template <typename Sample, std::size_t kChannels>
class NoiseChannel
{
public:
    NoiseChannel() = default;
    NoiseChannel(const Sample* pFirst, std::size_t frames) : m_pFirst(pFirst), m_frames(frames) {}

    std::size_t size() const { return m_frames; }
    Sample operator[](std::size_t frame) const { return m_pFirst[frame * kChannels]; }

private:
    const Sample* m_pFirst = nullptr;
    std::size_t m_frames = 0;
};

/// The samples of one stereo file. They never change, so all instances in the process play from the same ones.
/// They stay interleaved, as the file stores them, so that a load is one read straight into the memory that plays.
/// A 16-bit file keeps its samples as stored, which halves what it takes of memory; they become floats as they play,
/// exactly as the decoder would make them. Files of other sample types are kept as floats.
struct NoiseSound
{
    static constexpr std::uint32_t kChannels = 2;
    /// One minute at the sounds' own rate, twenty times the longest that ships. A longer file would cost every
    /// instance its memory and its start-up time.
    static constexpr std::uint32_t kMaxFrames = 60 * kNoiseSampleRate;
    /// 24 dB above full scale, far beyond what any sound is made to hold: a louder sample means a damaged file.
    static constexpr float kMaxMagnitude = 16.0f;

    /// Reads the file only the first time. Null for one that is missing, damaged, empty or not stereo, longer than
    /// `kMaxFrames`, or with a sample that is not finite or above `kMaxMagnitude`. Any thread but the audio thread.
    static std::shared_ptr<const NoiseSound> Get(const String& path);
    /// Reads the file each time, with the same checks.
    static std::shared_ptr<const NoiseSound> Read(const String& path);

    template <typename Sample>
    using ChannelSamples = NoiseChannel<Sample, kChannels>;

    template <typename Sample>
    using Channels = std::array<ChannelSamples<Sample>, kChannels>;

    std::variant<Channels<std::int16_t>, Channels<float>> channels;

    /// Holds the frames. The decoder writes every sample at once, so all of its pages are taken in one go.
    std::variant<Util::PrefaultedArray<std::int16_t>, Util::PrefaultedArray<float>> storage;
};

} // namespace DSP::Fractavo
