#include "cli/AudioFile.h"

namespace Host
{
namespace
{

using Interleaved = std::array<float, size_t{Block::kMaxFrames} * Block::kMaxChannels>;

} // namespace

InstanceSettings AudioFormat::ToSettings() const
{
    return {.sampleRate = static_cast<float>(sampleRate),
            .channelLayout = channels == 1 ? FRACTAVO_LAYOUT_MONO : FRACTAVO_LAYOUT_STEREO};
}

AudioReader::AudioReader(const std::string& path) : m_path(path), m_file(path)
{
    if (m_file.error())
        throw FileError(path, m_file.strError());
    if (m_file.channels() > static_cast<int>(Block::kMaxChannels))
        throw FileError(path, "has " + std::to_string(m_file.channels()) + " channels; only mono and stereo work");
}

bool AudioReader::Read(Block& block, uint32_t frames)
{
    Interleaved interleaved;
    block.frames = static_cast<uint32_t>(m_file.readf(interleaved.data(), frames));
    if (m_file.error())
        throw FileError(m_path, m_file.strError());

    const auto channels = static_cast<size_t>(m_file.channels());
    for (size_t i = 0; i < block.frames * channels; ++i)
        block.samples[i % channels][i / channels] = interleaved[i];
    return block.frames > 0;
}

void AudioReader::Rewind()
{
    m_file.seek(0, SEEK_SET);
}

AudioWriter::AudioWriter(const std::string& path, const AudioFormat& format)
    : m_pending(path),
      m_file(m_pending.Descriptor(), false, SFM_WRITE, SF_FORMAT_RF64 | SF_FORMAT_FLOAT, format.channels,
             format.sampleRate)
{
    if (m_file.error())
        throw FileError(path, m_file.strError());
    // A plain WAV file, unless it grows past the 4 GiB that one can hold.
    m_file.command(SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
}

void AudioWriter::Write(const Block& block)
{
    Interleaved interleaved;
    const auto channels = static_cast<size_t>(m_file.channels());
    for (size_t i = 0; i < block.frames * channels; ++i)
        interleaved[i] = block.samples[i % channels][i / channels];

    if (m_file.writef(interleaved.data(), block.frames) != block.frames)
        throw FileError(m_pending.Path(), m_file.strError());
}

void AudioWriter::Commit()
{
    if (const int error = sf_close(m_file.takeOwnership()))
        throw FileError(m_pending.Path(), sf_error_number(error));
    m_pending.Commit();
}

} // namespace Host
