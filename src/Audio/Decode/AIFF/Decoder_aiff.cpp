/*
 * Walks the chunks of an AIFF or AIFC file and turns them into the format, sample offset, frame
 * count and markers that the base class works from. ReadContainer runs first: it checks the file
 * header, reads the common and sound data chunks in whichever order they come, and files the
 * others in m_chunks, with application chunks also in m_appChunks. Only then can SetTotalFrames
 * compare the declared length with the bytes present. ReadMarkers runs later, on demand, and finds
 * its chunks through those two lists. Damage is reported through Fail, which throws.
 */
#include "Audio/Decode/AIFF/Decoder_aiff.h"

#include <climits>
#include <cmath>
#include <limits>

namespace Audio::Decode::AIFF
{
namespace
{

// Two bytes of channels, four of frames, two of sample size and ten of sampling rate.
constexpr unsigned kCommonSize = 18;
constexpr unsigned kSoundHeaderSize = 8;
constexpr unsigned kSignatureSize = 4;
constexpr unsigned kRegionTrailerSize = 8;
constexpr int kMaxFileChannels = 2;
constexpr unsigned kMinSampleRate = 1000;
constexpr unsigned kMaxSampleRate = 1000000;
constexpr unsigned kMaxUnsigned = std::numeric_limits<unsigned>::max();

/// Reads an 80-bit extended float.
double ReadExtended(FieldReader& file)
{
    constexpr unsigned kSignBit = 0x8000;
    constexpr int kBias = 16383;
    constexpr int kFractionBits = 63;

    // The top 16 bits hold sign and exponent, and the mantissa keeps its leading 1 explicit, hence
    // the extra shift by 63. For 44100 the head is 0x400E and the mantissa 0xAC44 followed by
    // zeros: the exponent is 16398 - 16383 - 63 = -48, which shifts the mantissa down to 0xAC44.
    const unsigned head = file.Read<std::uint16_t>();
    const auto mantissa = static_cast<double>(file.Read<std::uint64_t>());
    const double magnitude = std::ldexp(mantissa, static_cast<int>(head & ~kSignBit) - kBias - kFractionBits);
    return head & kSignBit ? -magnitude : magnitude;
}

/// Whatever does not fit, be it negative or infinite, comes out far above every valid rate.
unsigned RoundRate(double rate)
{
    const double rounded = std::round(rate);
    // Negative rates down to the int minimum pass this test and wrap in the cast below: -5 becomes
    // 4294967291. The bound keeps such results at 2147483648 or more, so the caller's upper limit
    // rejects them.
    if (rounded < std::numeric_limits<int>::min() || rounded > kMaxUnsigned)
        return kMaxUnsigned;
    return static_cast<unsigned>(static_cast<long long>(rounded));
}

} // namespace

Decoder::Decoder(const String& path) : ChunkedDecoder(path, std::endian::big) {}

bool Decoder::CheckHeader(std::span<const unsigned char> bytes)
{
    return HasFileHeader(bytes, FourCC("FORM"), FourCC("AIFF"));
}

// An unknown signature yields empty data, not a failure. The data excludes the signature but
// includes a pad byte that the file has.
void Decoder::ReadApplicationChunk(unsigned signature, std::vector<unsigned char>& data)
{
    if (const AppChunkInfo* pChunk = FindApplicationChunk(signature))
        ReadRawData(pChunk->m_nOffset, pChunk->m_nSize, data);
    else
        data.clear();
}

void Decoder::ReadContainer()
{
    // ReadHeader resets only the base class's state, so this list has to be emptied here or a
    // second opening would add to it.
    m_appChunks.clear();
    const Form form = ReadFileHeader();

    checked_uint declaredFrames;
    // The empty chunk makes NextChunk begin just after the file header; from then on the same
    // variable tells it where to continue.
    for (ChunkInfo chunk; NextChunk(chunk, FourCC("SSND"));)
    {
        switch (chunk.m_nID)
        {
        case FourCC("COMM"):
            // The first common chunk counts, and a repeated one is ignored. WithPadByte runs
            // before the callee reads anything, as it must.
            if (!declaredFrames.IsValid())
                declaredFrames = ReadCommonChunk(form, WithPadByte(chunk).m_nSize);
            break;
        case FourCC("SSND"):
            // m_bAfterData is already set on a second sound data chunk, so the first one keeps its
            // offset.
            if (!chunk.m_bAfterData)
                ReadSoundDataChunk(WithPadByte(chunk).m_nSize);
            break;
        case FourCC("APPL"):
            AddApplicationChunk(chunk);
            break;
        case FourCC("basc"): // A loop's beats and transients, which are not handed out.
        case FourCC("trns"):
            break;
        default:
            m_chunks.push_back(WithPadByte(chunk));
        }
    }

    if (!declaredFrames.IsValid())
        Fail("Didn't find common chunk");
    if (!m_dataOffset.IsValid())
        Fail("Didn't find sound data chunk");
    // This waits for the end of the walk because it needs both the frame size and the data offset,
    // and either chunk may come first.
    SetTotalFrames(declaredFrames.Value());
}

void Decoder::ReadMarkers()
{
    // Markers have to be read before comments and regions, which look them up by id. Without a
    // marker chunk there is nothing for those to attach to.
    const ChunkInfo* pMarkers = FindChunk(FourCC("MARK"));
    if (!pMarkers)
        return;
    m_file.Seek(pMarkers->m_nOffset);
    ReadMarkerChunk();

    if (const ChunkInfo* pComments = FindChunk(FourCC("COMT")))
    {
        m_file.Seek(pComments->m_nOffset);
        ReadCommentsChunk();
    }
    if (const AppChunkInfo* pRegions = FindApplicationChunk(FourCC("auFM")))
    {
        m_file.Seek(pRegions->m_nOffset);
        ReadRegionChunk();
    }
}

bool Decoder::CanConvert(SampleType stored, Output output) const
{
    // 32-bit samples convert to float output alone, while 16-bit and 24-bit ones convert to every
    // output. Other stored types are refused. Raw reads don't ask.
    if (stored == SampleType::Int32 || stored == SampleType::Float32)
        return output == Output::Float;
    return stored == SampleType::Int16 || stored == SampleType::Int24;
}

Decoder::Form Decoder::ReadFileHeader()
{
    RequireFileHeader("File size too small to contain a valid AIFF header: %1 bytes");
    const std::vector<unsigned char> header = m_file.ReadBytes(kFileHeaderSize);
    // This test has to precede CheckHeader, which accepts plain AIFF only and would turn the
    // compressed form away.
    if (HasFileHeader(header, FourCC("FORM"), FourCC("AIFC")))
        return Form::Compressed;
    if (!CheckHeader(header))
        Fail("Invalid AIFF header");
    return Form::Plain;
}

// The pad byte counts as part of its chunk, if the file has it. Call this before reading from the chunk.
ChunkInfo Decoder::WithPadByte(ChunkInfo chunk) const
{
    // With an odd size of 5, six or more remaining bytes give 6, but exactly five leave it at 5,
    // so the size never reaches past the end of the file.
    if (m_file.GetRemaining() > chunk.m_nSize)
        chunk.m_nSize += chunk.m_nSize % 2;
    return chunk;
}

// Returns the number of frames that the chunk declares.
unsigned Decoder::ReadCommonChunk(Form form, unsigned size)
{
    if (size < kCommonSize)
        Fail(String("Common chunk is %1 bytes, expected at least %2 bytes").Arg(size).Arg(kCommonSize));

    const int channels = m_file.Read<std::int16_t>();
    const unsigned frames = m_file.Read<std::uint32_t>();
    const int declaredBits = m_file.Read<std::int16_t>();
    const unsigned sampleRate = RoundRate(ReadExtended(m_file));
    // The compression type directly follows the rate, so it can only be read at this point, and
    // only in the compressed form.
    const bool bFloat = form == Form::Compressed && ReadCompressionIsFloat();
    // Float samples are 32 bits wide whatever the chunk declares.
    const int bits = bFloat ? int{sizeof(float) * CHAR_BIT} : declaredBits;

    if (channels < 1 || channels > kMaxFileChannels)
        Fail(String("Bad number of channels: %1").Arg(channels));
    if (bits < 0)
        Fail(String("Bad sample size: %1").Arg(bits));
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate)
        Fail(String("Bad sampling rate: %1").Arg(sampleRate));

    // Sample sizes round up to whole bytes: 12 bits take 2 bytes and 20 bits take 3.
    m_format = {.m_nChannels = static_cast<unsigned>(channels),
                .m_nBytesPerSample = static_cast<unsigned>((bits + CHAR_BIT - 1) / CHAR_BIT),
                .m_nSampleRate = sampleRate,
                .m_bFloat = bFloat};
    return frames;
}

bool Decoder::ReadCompressionIsFloat()
{
    const unsigned type = m_file.ReadID();
    const bool bFloat = type == FourCC("fl32") || type == FourCC("FL32");
    if (!bFloat && type != FourCC("NONE"))
        Fail(String("Bad compression type: %1").Arg(type));
    return bFloat;
}

void Decoder::ReadSoundDataChunk(unsigned size)
{
    const unsigned offset = m_file.Read<std::uint32_t>();
    // The value is unused, but reading it moves the file to where the offset starts counting.
    m_file.Read<std::uint32_t>(); // The size of the blocks that the offset aligns to.
    // The sum is 64-bit because an offset such as 0xFFFFFFFC would wrap to 4 in 32 bits and pass.
    if (std::uint64_t{offset} + kSoundHeaderSize > size)
        Fail(String("Invalid offset %1, data chunk only contains %2 bytes").Arg(offset).Arg(size));
    // The result fits in 32 bits: the check above keeps it inside the chunk, and NextChunk rejects
    // chunks that end beyond that range.
    m_dataOffset = static_cast<unsigned>(m_file.Tell() + offset);
}

void Decoder::AddApplicationChunk(const ChunkInfo& declared)
{
    if (declared.m_nSize < kSignatureSize)
        Fail(String("Application chunk is %1 bytes, expected at least %2 bytes")
                 .Arg(declared.m_nSize)
                 .Arg(kSignatureSize));

    // The padding is settled before ReadID moves the file. A declared size of 9 with its pad byte
    // becomes 10, leaving 6 bytes of data after the signature.
    const ChunkInfo chunk = WithPadByte(declared);
    m_appChunks.push_back({m_file.ReadID(), chunk.m_nOffset + kSignatureSize, chunk.m_nSize - kSignatureSize});
    // The general list gets the whole chunk, signature included.
    m_chunks.push_back(chunk);
}

// Callers size their memory by the frame count, so it must not promise more than the file holds.
void Decoder::SetTotalFrames(unsigned declaredFrames)
{
    m_file.Seek(m_dataOffset.Value());
    const auto bytes = static_cast<unsigned>(std::min<unsigned long long>(m_file.GetRemaining(), kMaxUnsigned));
    // A sample size of 0 bits is accepted and gives 0 bytes per sample, so the divisor is kept at
    // 1 or more. With 1000 declared frames of 4 bytes and 3000 bytes left, the total is 750 and
    // the file counts as truncated.
    m_nTotalFrames = std::min(declaredFrames, bytes / std::max(GetFrameSize(), 1u));
    if (m_nTotalFrames < declaredFrames)
        m_bTruncated = true;
}

// The first match wins. The pointer leads into m_appChunks and holds only until the next
// ReadContainer.
const AppChunkInfo* Decoder::FindApplicationChunk(unsigned signature) const
{
    const auto found = std::ranges::find(m_appChunks, signature, &AppChunkInfo::m_nSignature);
    return found == m_appChunks.end() ? nullptr : &*found;
}

void Decoder::ReadMarkerChunk()
{
    for (unsigned left = m_file.Read<std::uint16_t>(); left > 0; --left)
    {
        const unsigned id = m_file.Read<std::uint16_t>();
        const unsigned position = m_file.Read<std::uint32_t>();
        const unsigned length = m_file.Read<std::uint8_t>();
        const String name = m_file.ReadText(length);
        // A name of 4 characters makes 5 bytes with its length byte, so one is skipped; a name of
        // 5 makes 6 and needs none.
        m_file.Skip((length + 1) % 2); // The name is padded together with its length byte.

        // A repeated id overwrites the position and label of the earlier marker.
        m_markers[id].m_nStart = position;
        m_markers[id].m_label = name;
    }
}

void Decoder::ReadCommentsChunk()
{
    for (unsigned left = m_file.Read<std::uint16_t>(); left > 0; --left)
    {
        m_file.Skip(sizeof(std::uint32_t)); // When the comment was written.
        const auto found = m_markers.find(m_file.Read<std::uint16_t>());
        const unsigned length = m_file.Read<std::uint16_t>();
        const String text = m_file.ReadText(length);
        m_file.Skip(length % 2);

        // The text has been consumed by now even if no marker has this id, so the next comment is
        // read from the right place. The last comment for a marker wins.
        if (found != m_markers.end())
            found->second.m_note = text;
    }
}

// A region joins two markers into one, which keeps the first one's id.
void Decoder::ReadRegionChunk()
{
    for (unsigned left = m_file.Read<std::uint16_t>(); left > 0; --left)
    {
        m_file.Skip(sizeof(std::uint16_t));
        const String name = m_file.ReadText(m_file.Read<std::uint8_t>());
        const auto start = m_markers.find(m_file.Read<std::uint16_t>());
        const auto end = m_markers.find(m_file.Read<std::uint16_t>());
        m_file.Skip(kRegionTrailerSize);

        // Comparing the starts also rejects a region whose two ids are the same, which would
        // otherwise erase the marker it had just filled. An id erased by an earlier region is no
        // longer found, so that region is skipped too.
        if (start == m_markers.end() || end == m_markers.end() || start->second.m_nStart >= end->second.m_nStart)
            continue;
        // The end position is copied before its marker is erased. Markers 1 at 100 and 2 at 500
        // become marker 1, running from 100 to 500.
        start->second.m_end = end->second.m_nStart;
        start->second.m_label = name;
        m_markers.erase(end);
    }
}

} // namespace Audio::Decode::AIFF
