/*
 * Carries the work that chunked audio formats share: opening the file, walking its chunks and
 * delivering samples. ReadHeader has to come first; it resets the state and lets the derived
 * class's ReadContainer fill in the format, data offset, frame count and chunk list. A sample read
 * then goes through BeginRead, which limits the count, and on to FetchFrames, directly or by way
 * of ReadInBlocks when samples need converting. m_nPosition, not the file's own position, says
 * which frame comes next. WithFile turns file errors into BadFormat.
 */
#include "Audio/Decode/ChunkedDecoder.h"

#include "Util/Files/Path.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <type_traits>

namespace Audio::Decode
{
namespace
{

using Exception::BadFormat;

constexpr unsigned kIDSize = 4;
constexpr unsigned kChunkHeaderSize = 8;
constexpr unsigned kMaxOffset = std::numeric_limits<unsigned>::max();

// Long reads convert this many frames at a time, so that the stored bytes stay few and in the cache however long
// the file.
constexpr unsigned kConversionFrames = 16384;

// Only these two pairs match in memory, so only they can be read straight into the caller's
// buffer.
template <typename Sample>
bool IsStoredAs(SampleType type)
{
    return (std::is_same_v<Sample, float> && type == SampleType::Float32) ||
           (std::is_same_v<Sample, std::int16_t> && type == SampleType::Int16);
}

} // namespace

// Only file errors are translated, with the system's error number as the code. A BadFormat thrown
// inside the operation passes through unchanged.
template <typename Operation>
void ChunkedDecoder::WithFile(Operation operation, std::source_location where)
{
    try
    {
        operation();
    }
    catch (const Util::Exception::FileIO& error)
    {
        Fail(String("FileIO Error: %1").Arg(error.GetDescription()), error.m_nSystemError, where);
    }
}

ChunkedDecoder::ChunkedDecoder(const String& path, std::endian order) : m_file(path, order) {}

FormatInfo ChunkedDecoder::ReadHeader()
{
    // Until Close is called, further calls return the format already read.
    if (m_bSyncd)
        return m_format;

    m_nPosition = 0;
    m_nTotalFrames = 0;
    m_bTruncated = false;
    // A leftover offset would mark every chunk as lying after the samples, and a sound data chunk
    // would then be passed over.
    m_dataOffset = {};
    m_chunks.clear();
    m_markers.clear();

    WithFile([&] { m_file.Open(); });
    WithFile([&] { ReadContainer(); });
    // This is set only once the container has been read in full, so after a failure the next call
    // starts afresh.
    m_bSyncd = true;
    return m_format;
}

void ChunkedDecoder::Close()
{
    WithFile([&] { m_file.Close(); });
    // Reads are refused from here on, while the chunk list and markers stay until the next
    // ReadHeader.
    m_bSyncd = false;
}

void ChunkedDecoder::Seek(unsigned frame)
{
    if (frame == m_nPosition)
        return;
    if (!m_bSyncd)
        Fail(String("Seek to %1 when not sync'd").Arg(frame));
    // Seeking to the total itself is allowed; reads from there deliver 0 frames.
    if (frame > m_nTotalFrames)
        Fail(String("Seek to %1, total sample frames %2").Arg(frame).Arg(m_nTotalFrames));

    m_nPosition = frame;
    SeekFileToPosition();
}

void ChunkedDecoder::ReadFloatInterleaved(unsigned frames, float* pOut, unsigned* pFramesRead)
{
    const unsigned count = BeginRead("ReadFloatInterleaved %1 when not sync'd", frames, pFramesRead);
    // At the end of the samples the count is 0 and the read returns without asking whether the
    // conversion is supported.
    if (count > 0)
        ReadConverted(Output::Float, count, pOut);
}

void ChunkedDecoder::ReadFloatDeinterleaved(unsigned frames, float* const* ppChannels, unsigned* pFramesRead)
{
    const unsigned count = BeginRead("ReadFloatDeinterleaved %1 when not sync'd", frames, pFramesRead);
    if (count > 0)
        ReadDeinterleaved(Output::Float, count, ppChannels);
}

void ChunkedDecoder::ReadDoubleInterleaved(unsigned frames, double* pOut, unsigned* pFramesRead)
{
    const unsigned count = BeginRead("ReadFloatInterleaved %1 when not sync'd", frames, pFramesRead);
    if (count > 0)
        ReadConverted(Output::Double, count, pOut);
}

void ChunkedDecoder::ReadInt16Interleaved(unsigned frames, std::int16_t* pOut, unsigned* pFramesRead)
{
    const unsigned count = BeginRead("ReadInt16Interleaved %1 when not sync'd", frames, pFramesRead);
    if (count > 0)
        ReadConverted(Output::Int16, count, pOut);
}

void ChunkedDecoder::ReadInt16Deinterleaved(unsigned frames, std::int16_t* const* ppChannels, unsigned* pFramesRead)
{
    const unsigned count = BeginRead("ReadInt16Deinterleaved %1 when not sync'd", frames, pFramesRead);
    if (count > 0)
        ReadDeinterleaved(Output::Int16, count, ppChannels);
}

// Delivers samples in their stored width with no conversion check, though FetchFrames still
// reverses the bytes of big-endian files.
void ChunkedDecoder::ReadRawInterleaved(unsigned frames, void* pOut, unsigned* pFramesRead)
{
    FetchFrames(BeginRead("ReadRawInterleaved %1 when not sync'd", frames, pFramesRead), pOut);
}

void ChunkedDecoder::GetChunkInfo(unsigned index, unsigned* pID, bool* pAfterData) const
{
    // An index out of range leaves both outputs as they were.
    if (index >= m_chunks.size())
        return;
    *pID = m_chunks[index].m_nID;
    *pAfterData = m_chunks[index].m_bAfterData;
}

void ChunkedDecoder::ReadChunkByIndex(unsigned index, std::vector<unsigned char>& data)
{
    // An index out of range leaves the data untouched, unlike ReadChunk, which clears it for an
    // unknown id.
    if (index < m_chunks.size())
        ReadRawData(m_chunks[index].m_nOffset, m_chunks[index].m_nSize, data);
}

void ChunkedDecoder::ReadChunk(unsigned id, std::vector<unsigned char>& data)
{
    if (const ChunkInfo* pChunk = FindChunk(id))
        ReadRawData(pChunk->m_nOffset, pChunk->m_nSize, data);
    else
        data.clear();
}

void ChunkedDecoder::GetMarkers(std::vector<Marker>& markers)
{
    markers.clear();
    // Markers are read on first request and then kept. A file that has none is searched again on
    // each call.
    if (m_markers.empty())
        WithFile([&] { ReadMarkers(); });
    for (const auto& [id, marker] : m_markers)
        markers.push_back(marker);
}

bool ChunkedDecoder::HasFileHeader(std::span<const unsigned char> bytes, unsigned containerID, unsigned formType)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The length is tested first because substr throws when it starts past the end. The four bytes
    // between the two codes are not checked.
    return text.size() >= kFileHeaderSize && FourCC(text.substr(0, kIDSize)) == containerID &&
           FourCC(text.substr(kChunkHeaderSize, kIDSize)) == formType;
}

bool ChunkedDecoder::ReadChunkHeader(ChunkInfo& chunk)
{
    // The second test keeps the data offset within 32 bits, since ChunkInfo stores it as unsigned.
    if (m_file.GetRemaining() < kChunkHeaderSize || m_file.Tell() + kChunkHeaderSize > kMaxOffset)
        return false;
    chunk.m_nID = m_file.ReadID();
    chunk.m_nSize = m_file.Read<std::uint32_t>();
    chunk.m_nOffset = static_cast<unsigned>(m_file.Tell());
    // The offset becomes valid when the derived class accepts the samples, so the flag depends on
    // chunks being read in file order.
    chunk.m_bAfterData = m_dataOffset.IsValid();
    return true;
}

// On entry the chunk is the previous one, whose padded end says where to look; on success it is
// the next one. A default chunk ends at 0, which the maximum raises to the first position after
// the file header.
bool ChunkedDecoder::NextChunk(ChunkInfo& chunk, unsigned samplesID)
{
    m_file.Seek(std::max<unsigned long long>(chunk.GetPaddedEnd(), kFileHeaderSize));
    if (!ReadChunkHeader(chunk))
        return false;

    if (chunk.m_nSize > m_file.GetRemaining())
    {
        // Only the samples are useful when cut short: a chunk declaring 5000 bytes with 3000 left
        // shrinks to 3000. Any other incomplete chunk ends the walk without an error.
        if (chunk.m_nID != samplesID)
            return false;
        chunk.m_nSize = static_cast<unsigned>(m_file.GetRemaining());
        m_bTruncated = true;
    }
    return chunk.GetPaddedEnd() <= kMaxOffset;
}

// Finds the first chunk with this id. The pointer leads into m_chunks, which ReadHeader clears.
const ChunkInfo* ChunkedDecoder::FindChunk(unsigned id) const
{
    const auto found = std::ranges::find(m_chunks, id, &ChunkInfo::m_nID);
    return found == m_chunks.end() ? nullptr : &*found;
}

void ChunkedDecoder::ReadRawData(unsigned offset, unsigned size, std::vector<unsigned char>& data)
{
    // This moves the file but not m_nPosition, so reading a chunk between sample reads doesn't
    // disturb playback order.
    WithFile([&] { m_file.Seek(offset); });
    WithFile([&] { data = m_file.ReadBytes(size); });
}

void ChunkedDecoder::Fail(const String& message, unsigned code, std::source_location where) const
{
    ::Exception::Throw(BadFormat(message, Util::Path::ToNativeFile(m_file.GetPath()), code), where);
}

void ChunkedDecoder::RequireFileHeader(const String& message, std::source_location where) const
{
    // The count runs from the current position, so call this before anything has been read.
    if (m_file.GetRemaining() >= kFileHeaderSize)
        return;
    const String path = Util::Path::ToNativeFile(Util::Path::AbsolutePath(m_file.GetPath()));
    ::Exception::Throw(BadFormat(message.Arg(m_file.GetRemaining()), path), where);
}

unsigned char* ChunkedDecoder::Scratch::Room(std::size_t bytes)
{
    if (bytes > m_nSize)
    {
        // Growing discards the old contents and invalidates earlier pointers; a smaller request
        // reuses the buffer as it is. The new bytes are uninitialized. The size is updated
        // afterwards, so a failed allocation leaves the old pair intact.
        m_bytes = std::make_unique_for_overwrite<unsigned char[]>(bytes);
        m_nSize = bytes;
    }
    return m_bytes.get();
}

// A refusal names all the frames of the read, and comes before any of them is fetched.
SampleType ChunkedDecoder::RequireConversion(Output output, unsigned frames) const
{
    const SampleType stored = GetSampleType(m_format);
    if (!CanConvert(stored, output))
        Fail(String(GetRefusal(output)).Arg(frames));
    return stored;
}

template <typename Sample>
void ChunkedDecoder::ReadConverted(Output output, unsigned frames, Sample* pOut)
{
    const SampleType stored = RequireConversion(output, frames);
    // Matching samples skip the scratch buffer and are read in one go.
    if (IsStoredAs<Sample>(stored))
        return FetchFrames(frames, pOut);

    const unsigned channels = m_format.m_nChannels;
    ReadInBlocks(frames, [&](const unsigned char* pStored, unsigned done, unsigned count) {
        // The offset is computed as size_t so that frames times channels cannot wrap in 32 bits.
        ConvertSamples(stored, pStored, std::span(pOut + std::size_t{done} * channels, std::size_t{count} * channels));
    });
}

template <typename Sample>
void ChunkedDecoder::ReadDeinterleaved(Output output, unsigned frames, Sample* const* ppChannels)
{
    const SampleType stored = RequireConversion(output, frames);
    // The caller must supply one pointer per channel of the file. This copy is what moves from
    // block to block; the caller's array stays unchanged.
    std::vector<Sample*> channels(ppChannels, ppChannels + m_format.m_nChannels);
    ReadInBlocks(frames, [&](const unsigned char* pStored, unsigned done, unsigned count) {
        for (unsigned channel = 0; channel < channels.size(); ++channel)
            channels[channel] = ppChannels[channel] + done;
        ConvertDeinterleaved(stored, pStored, count, std::span(channels));
    });
}

// Fetches and converts at most kConversionFrames at a time: 40000 frames go through as 16384,
// 16384 and 7232. The callback gets the stored bytes, the frames already done and the frames in
// this block.
template <typename Convert>
void ChunkedDecoder::ReadInBlocks(unsigned frames, Convert convert)
{
    const unsigned first = m_nPosition;
    const unsigned block = std::min(frames, kConversionFrames);
    unsigned char* pStored = m_readBuffer.Room(std::size_t{block} * GetFrameSize());
    try
    {
        for (unsigned done = 0; done < frames; done += block)
        {
            const unsigned count = std::min(block, frames - done);
            FetchFrames(count, pStored);
            convert(pStored, done, count);
        }
    }
    catch (...)
    {
        // FetchFrames has moved the position past each block it read. Going back makes a failed
        // read deliver nothing as far as the position is concerned, so a retry starts at the same
        // frame, though the output may be partly written.
        m_nPosition = first;
        throw;
    }
}

// Returns, and reports to the caller, how many of the frames there are to deliver.
unsigned ChunkedDecoder::BeginRead(const char* refusal, unsigned frames, unsigned* pFramesRead) const
{
    *pFramesRead = std::min(frames, GetRemainingFrames());
    // The count has been written by now, so the caller's variable is set even when the read is
    // refused.
    if (!m_bSyncd)
        Fail(String(refusal).Arg(frames));
    return *pFramesRead;
}

// Every read finds its own place, so chunks and markers may leave the file wherever they like.
void ChunkedDecoder::FetchFrames(unsigned frames, void* pOut)
{
    if (frames == 0)
        return;

    const unsigned size = frames * GetFrameSize();
    SeekFileToPosition();
    WithFile([&] { m_file.Read(pOut, size); });
    // The position advances only after the whole read has succeeded, so a file error leaves it
    // where it was.
    m_nPosition += frames;
    // Reversal works within each sample, in place, so its width has to be that of the stored
    // format.
    if (m_file.GetByteOrder() == std::endian::big)
        ReverseSamples({static_cast<unsigned char*>(pOut), size}, m_format.m_nBytesPerSample);
}

void ChunkedDecoder::SeekFileToPosition()
{
    // The product is widened to 64 bits before the data offset is added, so positions deep in a
    // large file don't wrap.
    WithFile([&] { m_file.Seek(m_dataOffset.Value() + std::uint64_t{m_nPosition} * GetFrameSize()); });
}

} // namespace Audio::Decode
