/*
 * Parses a RIFF/WAVE file into the inherited members for format, data offset, frame count, chunk
 * list and markers. ReadContainer walks the chunks once: it takes in the format, notes where the
 * samples lie and stores the remaining chunks for later. ReadMarkers depends on that stored list
 * and goes back to the cue and list chunks. The field readers share one file position, so their
 * reads and skips must follow the layout on disk. Whatever can't be accepted ends in Fail.
 */
#include "Audio/Decode/WAV/Decoder_wav.h"

#include "Audio/Decode/Guid.h"

#include <climits>
#include <utility>

namespace Audio::Decode::WAV
{
namespace
{

using Exception::BadFormat;

constexpr std::int16_t kTagPCM = 1;
constexpr std::int16_t kTagFloat = 3;
// Becomes -2 as a signed 16-bit value, just as the tag field does when read, so the two compare
// equal.
constexpr auto kTagExtensible = static_cast<std::int16_t>(0xFFFE);

constexpr unsigned kFormatSize = 16;
constexpr unsigned kExtensionSize = 22;
// 16 + 2 + 22 = 40 bytes, the 2 being the field that holds the extension's size.
constexpr unsigned kExtensibleFormatSize = kFormatSize + sizeof(std::uint16_t) + kExtensionSize;
constexpr unsigned kCuePointSize = 24;
constexpr unsigned kCueIDSize = sizeof(std::uint32_t);
constexpr unsigned kLabeledTextSize = 20;

constexpr Guid GetSubformat(std::int16_t tag)
{
    // Only the first field varies: tag 3 gives the float subformat.
    return {static_cast<std::uint32_t>(tag), 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
}

Guid ReadGuid(FieldReader& file)
{
    // Braces evaluate from left to right, which keeps these reads in file order; function
    // arguments would not promise that.
    Guid guid{file.Read<std::uint32_t>(), file.Read<std::uint16_t>(), file.Read<std::uint16_t>()};
    file.Read(guid.m_data4.data(), sizeof guid.m_data4);
    return guid;
}

bool IsList(const ChunkInfo& chunk)
{
    return chunk.m_nID == FourCC("LIST") || chunk.m_nID == FourCC("list");
}

} // namespace

Decoder::Decoder(const String& path) : ChunkedDecoder(path, std::endian::little) {}

bool Decoder::CheckHeader(std::span<const unsigned char> bytes)
{
    return HasFileHeader(bytes, FourCC("RIFF"), FourCC("WAVE"));
}

void Decoder::ReadApplicationChunk(unsigned signature, std::vector<unsigned char>& data)
{
    ReadChunk(signature, data);
}

// Writers get the RIFF size wrong too often to trust it, so the walk runs to the end of the file.
void Decoder::ReadContainer()
{
    RequireFileHeader("File size too small to contain a valid RIFF header: %1 bytes");
    if (!CheckHeader(m_file.ReadBytes(kFileHeaderSize)))
        Fail("Invalid RIFF header");

    bool bFormatFound = false;
    unsigned dataSize = 0;
    for (ChunkInfo chunk; NextChunk(chunk, FourCC("data"));)
    {
        switch (chunk.m_nID)
        {
        case FourCC("fmt "):
            // Only the first format chunk counts. A repeat is passed over and does not enter
            // m_chunks either.
            if (!std::exchange(bFormatFound, true))
                ReadFormatChunk(chunk.m_nSize);
            break;
        case FourCC("data"):
            if (!chunk.m_bAfterData)
            {
                // Only noted here, because the format chunk, and with it the frame size, may still
                // follow.
                m_dataOffset = chunk.m_nOffset;
                dataSize = chunk.m_nSize;
            }
            break;
        default:
            m_chunks.push_back(chunk);
        }
    }

    if (!bFormatFound)
        Fail("Didn't find common chunk", BadFormat::NoFormatChunk);
    if (!m_dataOffset.IsValid())
        Fail("Didn't find data chunk", BadFormat::NoDataChunk);
    // An incomplete last frame is dropped: 1003 bytes in frames of 4 give 250.
    m_nTotalFrames = dataSize / GetFrameSize();
}

void Decoder::ReadMarkers()
{
    // Without cue points the list is not read at all, since its texts and lengths only add to
    // markers that exist.
    const ChunkInfo* pCues = FindChunk(FourCC("cue "));
    if (!pCues)
        return;
    m_file.Seek(pCues->m_nOffset);
    ReadCuePoints(pCues->m_nSize);

    const auto list = std::ranges::find_if(m_chunks, IsList);
    if (list == m_chunks.end())
        return;
    m_file.Seek(list->m_nOffset);
    ReadListChunk(list->m_nSize);
}

// 8-bit samples go out as floats only, 32-bit integers as anything but 16-bit. Every other
// recognised type suits all outputs.
bool Decoder::CanConvert(SampleType stored, Output output) const
{
    if (stored == SampleType::UInt8)
        return output == Output::Float;
    if (stored == SampleType::Int32)
        return output != Output::Int16;
    return stored != SampleType::Other;
}

const char* Decoder::GetRefusal(Output output) const
{
    // All outputs but Int16 share the float text. Its %1 is returned unfilled.
    return output == Output::Int16 ? "ReadInt16Interleaved %1 called, unsupported conversion"
                                   : "ReadFloatInterleaved %1 called, unsupported conversion";
}

void Decoder::RequireFormatSize(unsigned size, unsigned minimum) const
{
    if (size < minimum)
        Fail(String("Format chunk is %1 bytes, expected at least %2 bytes").Arg(size).Arg(minimum));
}

void Decoder::ReadFormatChunk(unsigned size)
{
    // Checked before the first read, so that no field is taken from the chunk behind.
    RequireFormatSize(size, kFormatSize);
    const auto tag = m_file.Read<std::int16_t>();
    const unsigned channels = m_file.Read<std::uint16_t>();
    const unsigned sampleRate = m_file.Read<std::uint32_t>();
    m_file.Skip(sizeof(std::uint32_t) + sizeof(std::uint16_t)); // Bytes per second and per frame follow from the rest.
    const unsigned bits = m_file.Read<std::uint16_t>();

    if (channels == 0)
        Fail(String("Bad number of channels: %1").Arg(channels));
    if (sampleRate == 0)
        Fail(String("Bad sampling rate: %1").Arg(sampleRate));
    // Replaces the whole format, so what the branches below set must come after it.
    m_format = {.m_nChannels = channels, .m_nSampleRate = sampleRate};

    if (tag == kTagPCM || tag == kTagFloat)
        SetPlainFormat(tag, bits);
    else if (tag == kTagExtensible)
        ReadFormatExtension(size, bits);
    else
        Fail(String("Bad wave format tag: %1").Arg(tag));
    // Rounds up for extensible files, where 20 bits take (20 + 7) / 8 = 3 bytes. Plain depths are
    // whole bytes already.
    m_format.m_nBytesPerSample = (bits + CHAR_BIT - 1) / CHAR_BIT;
}

void Decoder::SetPlainFormat(std::int16_t tag, unsigned bits)
{
    m_format.m_bFloat = tag == kTagFloat;
    const FormatInfo samples{.m_nBytesPerSample = bits / CHAR_BIT, .m_bFloat = m_format.m_bFloat};
    // The remainder is tested too, because 12 bits would divide down to 1 byte and could pass for
    // 8-bit samples.
    if (bits % CHAR_BIT != 0 || GetSampleType(samples) == SampleType::Other)
        Fail(String("Unsupported bit depth / wave format combination: %1/%2").Arg(bits).Arg(tag));
}

void Decoder::ReadFormatExtension(unsigned size, unsigned bits)
{
    // A chunk of 16 bytes has no size field, so it counts as having an extension of 0 bytes and is
    // refused below.
    const unsigned extensionSize = size >= kFormatSize + sizeof(std::uint16_t) ? m_file.Read<std::uint16_t>() : 0;
    if (extensionSize < kExtensionSize)
        Fail(String("Expected wave format extensible chunk, only %1 extra bytes").Arg(extensionSize));
    // The extension's own size field may claim 22 bytes in a chunk too short for them, so the
    // chunk must reach 40 as well.
    RequireFormatSize(size, kExtensibleFormatSize);

    m_file.Skip(sizeof(std::uint16_t)); // The valid bits fill a sample from the top, so their number does not matter.
    const unsigned channelMask = m_file.Read<std::uint32_t>();
    const Guid subformat = ReadGuid(m_file);
    if (subformat != GetSubformat(kTagPCM) && subformat != GetSubformat(kTagFloat))
        Fail(String("Invalid wave format extensible subtype GUID %1").Arg(GuidToString(subformat)));
    // Zero bits would make zero bytes per sample, and ReadContainer divides by the frame size.
    if (bits == 0)
        Fail(String("Unsupported bit depth / wave format combination: %1/%2").Arg(bits).Arg(kTagExtensible));

    m_format.m_bFloat = subformat == GetSubformat(kTagFloat);
    m_format.m_nChannelMask = channelMask;
}

void Decoder::ReadCuePoints(unsigned size)
{
    const std::uint32_t count = size >= sizeof count ? m_file.Read<std::uint32_t>() : 0;
    // Two points need exactly 4 + 2 * 24 = 52 bytes. The product is 64 bits wide because 178956971
    // points would wrap to 8 bytes in 32 and match a 12-byte chunk. A chunk too short for the
    // count fails here too, as 0 points still need 4 bytes.
    if (size != sizeof count + std::uint64_t{count} * kCuePointSize)
        Fail("Invalid size for cue points");

    for (unsigned point = 0; point < count; ++point)
    {
        // The id comes first and the frame last; what lies between serves playlists and compressed files.
        const unsigned id = m_file.Read<std::uint32_t>();
        m_file.Skip(kCuePointSize - kCueIDSize - sizeof(std::uint32_t));
        // Creates the marker on first sight of its id; a repeated id overwrites the start.
        m_markers[id].m_nStart = m_file.Read<std::uint32_t>();
    }
}

void Decoder::ReadListChunk(unsigned size)
{
    // Taken before the type is read, because the list's size includes those 4 bytes.
    const unsigned long long end = m_file.Tell() + size;
    if (const unsigned type = m_file.ReadID(); type != FourCC("adtl"))
        Fail(String("Unknown chunk data type, %1").Arg(type));

    // The seek starts from the item's header, not from where its reader stopped, so readers may
    // leave bytes unread and unknown items are skipped.
    for (ChunkInfo item; m_file.Tell() < end && ReadChunkHeader(item); m_file.Seek(item.GetPaddedEnd()))
    {
        if (item.m_nID == FourCC("labl"))
            ReadLabel(item.m_nSize, &Marker::m_label);
        else if (item.m_nID == FourCC("note"))
            ReadLabel(item.m_nSize, &Marker::m_note);
        else if (item.m_nID == FourCC("ltxt"))
            ReadLabeledText(item.m_nSize);
    }
}

void Decoder::ReadLabel(unsigned size, String Marker::* pText)
{
    // A smaller size would wrap around in the subtraction below.
    if (size < kCueIDSize)
        Fail("Invalid size for label");

    // Uses find, not [], so that a text whose id has no cue point is dropped instead of creating a
    // marker.
    const auto found = m_markers.find(m_file.Read<std::uint32_t>());
    const String text = m_file.ReadText(size - kCueIDSize);
    if (found != m_markers.end())
        found->second.*pText = text;
}

void Decoder::ReadLabeledText(unsigned size)
{
    if (size < kLabeledTextSize)
        Fail("Invalid size for labeled text");

    const auto found = m_markers.find(m_file.Read<std::uint32_t>());
    const unsigned length = m_file.Read<std::uint32_t>();
    // The end is the last frame inside the region: start 100 and length 50 give 149. Length 0 has
    // no last frame and leaves the end unset here.
    if (found != m_markers.end() && length > 0)
        found->second.m_end = found->second.m_nStart + length - 1;
}

} // namespace Audio::Decode::WAV
