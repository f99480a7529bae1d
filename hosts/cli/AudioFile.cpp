/*
 * Reads and writes the command-line host's audio files through libsndfile, converting between its
 * interleaved samples and blocks that hold each channel apart. Opening a reader also compares the
 * audio size claimed by a WAV or AIFF header with what the file holds, and warns on stderr if less
 * is there. A writer fills a pending file block by block, and Commit has to close the audio before
 * it commits that file.
 */
#include "cli/AudioFile.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace Host
{
namespace
{

using Interleaved = std::array<float, size_t{Block::kMaxFrames} * Block::kMaxChannels>;

/// The container's byte order, and the chunk that holds the audio.
struct Container
{
    // `tag` is compared with bytes 0 to 3 of the file and `type` with bytes 8 to 11; the size
    // between them is not looked at.
    std::string_view tag, type, audioChunk;
    std::endian order;
};

constexpr Container kContainers[] = {{"RIFF", "WAVE", "data", std::endian::little},
                                     {"FORM", "AIFF", "SSND", std::endian::big},
                                     {"FORM", "AIFC", "SSND", std::endian::big}};
constexpr size_t kFileHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;
/// Enough for the chunks that come before the audio in the files that people make.
constexpr size_t kBytesLookedAt = 64 * 1024;

uint32_t ReadSize(std::span<const uint8_t> bytes, std::endian order)
{
    uint32_t value = 0;
    // Byte i of the value is shifted by 8 * i, and big-endian input is read from its far end: 00
    // 00 01 02 gives 2 + 256 = 258.
    for (size_t i = 0; i < 4; ++i)
        value |= uint32_t{bytes[order == std::endian::little ? i : 3 - i]} << (8 * i);
    return value;
}

// The caller makes sure that four bytes follow `offset`; the view points into `bytes` and is valid
// only as long as they are.
std::string_view TextAt(std::span<const uint8_t> bytes, size_t offset)
{
    return {reinterpret_cast<const char*>(bytes.data()) + offset, 4};
}

void WarnIfShort(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> start(kBytesLookedAt);
    file.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<size_t>(file.gcount()));

    std::error_code error;
    const uint64_t size = std::filesystem::file_size(path, error);
    if (const auto shortfall = FindShortfall(start, error ? start.size() : size))
        std::fprintf(stderr,
                     "fractavo-host: warning: %s is shorter than its header says: %llu of %llu bytes of audio\n",
                     path.c_str(), static_cast<unsigned long long>(shortfall->present),
                     static_cast<unsigned long long>(shortfall->claimed));
}

} // namespace

// An empty result means either that the audio is all there or that nothing can be said: too few
// bytes, an unknown container, or no audio chunk header within `start`.
std::optional<Shortfall> FindShortfall(std::span<const uint8_t> start, uint64_t fileSize)
{
    if (start.size() < kFileHeaderBytes)
        return std::nullopt;
    const auto* pContainer = std::ranges::find_if(kContainers, [&](const Container& container) {
        return TextAt(start, 0) == container.tag && TextAt(start, 8) == container.type;
    });
    if (pContainer == std::end(kContainers))
        return std::nullopt;

    for (uint64_t offset = kFileHeaderBytes; offset + kChunkHeaderBytes <= start.size();)
    {
        const uint64_t size = ReadSize(start.subspan(offset + 4), pContainer->order);
        const uint64_t body = offset + kChunkHeaderBytes;
        if (TextAt(start, offset) == pContainer->audioChunk)
        {
            // Measured against the file's size, as the audio may run on past `start`: with the
            // body at 44 and 1000 bytes claimed, a file of 544 bytes has 500 present.
            const uint64_t present = fileSize > body ? fileSize - body : 0;
            return present < size ? std::optional<Shortfall>({.present = present, .claimed = size}) : std::nullopt;
        }
        // Chunks are padded to an even length: one of 5 bytes with its body at 20 puts the next at
        // 26. In 64 bits the sum cannot wrap for a 32-bit size.
        offset = body + size + (size & 1);
    }
    return std::nullopt;
}

InstanceSettings AudioFormat::ToSettings() const
{
    return {.sampleRate = static_cast<float>(sampleRate),
            .channelLayout = channels == 1 ? FRACTAVO_LAYOUT_MONO : FRACTAVO_LAYOUT_STEREO};
}

AudioReader::AudioReader(const std::string& path) : m_path(path), m_file(path)
{
    if (m_file.error())
        throw FileError(path, m_file.strError());
    // Read relies on this limit to stay within its interleaved buffer and the block's channels.
    if (m_file.channels() > static_cast<int>(Block::kMaxChannels))
        throw FileError(path, "has " + std::to_string(m_file.channels()) + " channels; only mono and stereo work");
    WarnIfShort(path);
}

bool AudioReader::Read(Block& block, uint32_t frames)
{
    Interleaved interleaved;
    // `frames` may be at most Block::kMaxFrames, for which the buffer is sized. Fewer frames come
    // back near the end of the file, and none makes Read return false.
    block.frames = static_cast<uint32_t>(m_file.readf(interleaved.data(), frames));
    if (m_file.error())
        throw FileError(m_path, m_file.strError());

    const auto channels = static_cast<size_t>(m_file.channels());
    // In stereo, sample 5 goes to channel 5 % 2 = 1, frame 5 / 2 = 2.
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
    // Closing completes the header, so it has to succeed before the file is committed. Taking the
    // handle over lets the error be checked and keeps the destructor from closing it again.
    if (const int error = sf_close(m_file.takeOwnership()))
        throw FileError(m_pending.Path(), sf_error_number(error));
    m_pending.Commit();
}

} // namespace Host
