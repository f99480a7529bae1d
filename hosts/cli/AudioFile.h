#pragma once

#include "cli/Files.h"
#include "client/Instance.h"

#include <sndfile.hh>

#include <array>
#include <optional>
#include <span>

namespace Host
{

/// One block of mono or stereo audio, one array a channel.
struct Block
{
    static constexpr uint32_t kMaxChannels = 2;
    static constexpr uint32_t kMaxFrames = 512;

    std::array<std::array<float, kMaxFrames>, kMaxChannels> samples{};
    uint32_t frames = 0;

    std::array<float*, kMaxChannels> Channels() { return {samples[0].data(), samples[1].data()}; }
};

struct AudioFormat
{
    int sampleRate = 48000;
    int channels = 2;

    InstanceSettings ToSettings() const;
};

/// For a WAV or AIFF file whose audio is cut short of what its header says, how many bytes of it there are and
/// should be; libsndfile plays what there is without a word.
struct Shortfall
{
    uint64_t present = 0;
    uint64_t claimed = 0;
};
std::optional<Shortfall> FindShortfall(std::span<const uint8_t> start, uint64_t fileSize);

/// A mono or stereo file in any format that libsndfile reads, with a warning on standard error when it is shorter
/// than its header says. Throws FileError.
class AudioReader
{
public:
    explicit AudioReader(const std::string& path);

    AudioFormat Format() const { return {m_file.samplerate(), m_file.channels()}; }
    int64_t Frames() const { return m_file.frames(); }

    /// Fills the block with up to `frames`; false at the file's end.
    bool Read(Block& block, uint32_t frames = Block::kMaxFrames);
    void Rewind();

private:
    std::string m_path;
    SndfileHandle m_file;
};

/// A 32-bit float WAV file, which appears under its name when it is committed. Throws FileError.
class AudioWriter
{
public:
    AudioWriter(const std::string& path, const AudioFormat& format);

    void Write(const Block& block);
    void Commit();

private:
    PendingFile m_pending;
    SndfileHandle m_file;
};

} // namespace Host
