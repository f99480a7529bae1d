/*
 * Checks the WAV decoder against files put together byte by byte. Small builders nest into each
 * other: Format, Samples and Chunk make chunks, Riff puts the file header before them, and
 * MakeFile stores the result for a Decoder to open. The tests then cover header errors, the chunk
 * list, cut or huge files, sample conversion, refused reads and cue markers. Files share one
 * default name, so a later MakeFile replaces the earlier file.
 */
#include "Audio/Decode/WAV/Decoder_wav.h"

#include "SampleFiles.h"
#include "Support/Common/Thrown.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace Audio::Decode::WAV
{
namespace
{

using namespace Testing;
using Exception::BadFormat;
using Bytes = std::vector<unsigned char>;

std::string Chunk(const char* id, const std::string& data)
{
    // The size field leaves out the pad byte that keeps chunks at even offsets: "odd" is stored
    // with size 3 but takes 4 bytes.
    return id + Little(data.size(), 4) + data + std::string(data.size() % 2, '\0');
}

std::string Format(unsigned tag, unsigned bits, unsigned channels = 1, unsigned rate = 44100,
                   const std::string& more = "")
{
    // The six zero bytes stand where a WAV header keeps its byte rate and block size, so the tests
    // need a decoder that works out the frame size without them.
    return Chunk("fmt ",
                 Little(tag, 2) + Little(channels, 2) + Little(rate, 4) + Little(0, 6) + Little(bits, 2) + more);
}

std::string Extension(unsigned subformat)
{
    // Together with the 16 basic bytes, these 24 make the 40-byte extensible format chunk. The
    // six-byte subformat covers the first two GUID fields, and the last eight GUID bytes are in
    // written order, hence Big.
    return Little(22, 2) + Little(20, 2) + Little(0x3F, 4) + Little(subformat, 6) + Little(0x10, 2) +
           Big(0x800000AA00389B71, 8);
}

std::string Riff(const std::string& chunks)
{
    // The RIFF size is filled with question marks, so these files can be read only if the decoder
    // does not depend on it.
    return "RIFF????WAVE" + chunks;
}

std::string Samples(unsigned width, std::initializer_list<long long> values)
{
    std::string bytes;
    for (const long long value : values)
        bytes += Little(value, width);
    return Chunk("data", bytes);
}

std::string CuePoint(unsigned id, unsigned frame)
{
    // A cue point takes 24 bytes: the id, 16 bytes of filler and the frame offset.
    return Little(id, 4) + std::string(16, '?') + Little(frame, 4);
}

const std::string kPlain = Format(1, 16) + Samples(2, {1, 2});
const std::string kCues = Chunk("cue ", Little(2, 4) + CuePoint(9, 5) + CuePoint(3, 1000));

template <typename Sample>
std::vector<Sample> Read(const std::string& chunks, void (Stream::*read)(unsigned, Sample*, unsigned*))
{
    // The buffer has one sample per frame, so the chunks must describe mono audio.
    Decoder decoder(MakeFile(Riff(chunks)));
    decoder.ReadHeader();
    std::vector<Sample> samples(decoder.GetTotalFrames());
    unsigned frames = 0;
    (decoder.*read)(decoder.GetTotalFrames(), samples.data(), &frames);
    return samples;
}

TEST(WavDecoder, SaysWhatIsWrongWithAHeader)
{
    // Some cases need a closer look. The LIST size runs past the end of the file, which hides the
    // data chunk behind it. Tags are printed as signed 16-bit numbers, so 0xFFFF is -1 and 0xFFFE
    // is -2. The 20-byte format chunk claims 22 extra bytes, and kPlain after it supplies enough
    // bytes to read on, so the chunk's own size has to be checked. GUID bytes are printed in hex
    // without leading zeros, which turns 00 38 into 038.
    const std::pair<std::string, const char*> cases[] = {
        {"RIFF????WAV", "File size too small to contain a valid RIFF header: 11 bytes"},
        {"RIFX????WAVE", "Invalid RIFF header"},
        {Riff(""), "Didn't find common chunk"},
        {Riff(Format(1, 16) + "LIST" + Little(0xFFFFFFF8, 4) + Samples(2, {1})), "Didn't find data chunk"},
        {Riff(Chunk("fmt ", std::string(14, '\1'))), "Format chunk is 14 bytes, expected at least 16 bytes"},
        {Riff(Format(1, 16, 0)), "Bad number of channels: 0"},
        {Riff(Format(1, 16, 1, 0)), "Bad sampling rate: 0"},
        {Riff(Format(1, 12)), "Unsupported bit depth / wave format combination: 12/1"},
        {Riff(Format(3, 16)), "Unsupported bit depth / wave format combination: 16/3"},
        {Riff(Format(3, 64)), "Unsupported bit depth / wave format combination: 64/3"},
        {Riff(Format(0xFFFF, 16)), "Bad wave format tag: -1"},
        {Riff(Format(0xFFFE, 16, 1, 44100, Little(0, 2))), "Expected wave format extensible chunk, only 0 extra bytes"},
        {Riff(Format(0xFFFE, 16, 1, 44100, Little(22, 4)) + kPlain),
         "Format chunk is 20 bytes, expected at least 40 bytes"},
        {Riff(Format(0xFFFE, 16, 1, 44100, Extension(2))),
         "Invalid wave format extensible subtype GUID 2/0/10/8000AA0389B71"},
        {Riff(Format(0xFFFE, 0, 1, 44100, Extension(1))), "Unsupported bit depth / wave format combination: 0/-2"},
    };
    for (const auto& [bytes, message] : cases)
        EXPECT_EQ(Thrown<BadFormat>([&] { Decoder(MakeFile(bytes)).ReadHeader(); }).m_strMessage, message);

    const auto codeOf = [](const String& path) {
        return Thrown<BadFormat>([&] { Decoder(path).ReadHeader(); }).m_code;
    };
    EXPECT_EQ(codeOf(MakeFile(Riff(""))), BadFormat::NoFormatChunk);
    EXPECT_EQ(codeOf(MakeFile(Riff(Format(1, 16)))), BadFormat::NoDataChunk);
    // /dev/null is not a directory, so opening a path below it fails, and the code carries the
    // errno value.
    EXPECT_EQ(codeOf("/dev/null/below"), unsigned{ENOTDIR});
}

TEST(WavDecoder, TheFirstFormatAndDataCountAndOtherChunksAreListed)
{
    // The first data chunk comes before the first format chunk, and kPlain adds a second pair that
    // must change nothing. Only bext and JUNK are expected in the chunk list.
    Decoder decoder(MakeFile(Riff(Chunk("bext", "odd") + Samples(3, {1, 2}) +
                                  Format(0xFFFE, 24, 1, 96000, Extension(1)) + kPlain + Chunk("JUNK", "ab"))));
    EXPECT_EQ(decoder.ReadHeader(), (FormatInfo{1, 3, 96000, false, 0x3F}));
    ASSERT_EQ(decoder.GetChunkCount(), 2u);

    unsigned id = 0;
    bool bAfterData = true;
    decoder.GetChunkInfo(0, &id, &bAfterData);
    EXPECT_TRUE(id == FourCC("bext") && !bAfterData);
    decoder.GetChunkInfo(1, &id, &bAfterData);
    // Index 2 is past the end and must leave both outputs as index 1 set them.
    decoder.GetChunkInfo(2, &id, &bAfterData);
    EXPECT_TRUE(id == FourCC("JUNK") && bAfterData);

    Bytes data;
    decoder.ReadApplicationChunk(FourCC("bext"), data);
    // A missing index leaves the buffer alone, while a missing id, as below, empties it.
    decoder.ReadChunkByIndex(2, data);
    EXPECT_EQ(data, (Bytes{'o', 'd', 'd'}));
    decoder.ReadChunk(FourCC("none"), data);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(ReadFloats(decoder), (std::vector{0x1p-23f, 0x2p-23f}));

    // The chunk list outlives Close, but chunk contents need the open file.
    decoder.Close();
    EXPECT_TRUE(decoder.HasChunk(FourCC("JUNK")));
    EXPECT_TRUE(
        Thrown<BadFormat>([&] { decoder.ReadChunkByIndex(0, data); }).m_strMessage.StartsWith("FileIO Error: "));
}

TEST(WavDecoder, CutDataIsReadToItsEndAndForgottenOnceRepaired)
{
    // A stereo 16-bit frame takes 4 bytes, so the 101 bytes present hold 25 whole frames, or 50
    // samples, and the last byte is dropped.
    Decoder decoder(MakeFile(Riff(Format(1, 16, 2) + "data" + Little(1000, 4) + std::string(101, '\0'))));
    EXPECT_EQ(ReadFloats(decoder).size(), 50u);
    EXPECT_TRUE(decoder.IsTruncated());

    decoder.Close();
    // This overwrites the file at the decoder's path, so the next ReadHeader sees complete data.
    MakeFile(Riff(kPlain));
    decoder.ReadHeader();
    EXPECT_FALSE(decoder.IsTruncated());
}

TEST(WavDecoder, TheWalkEndsWhereOffsetsWouldWrap)
{
    // In 32 bits, the chunk after this one would be itself.
    const String path = MakeFile(Riff(kPlain + "JUNK" + Little(0xFFFFFFF8, 4)));
    // The JUNK chunk starts at byte 48 and ends at 4 GiB + 48. Stretching the file beyond that
    // keeps the walk from stopping merely because the chunk is cut short.
    std::filesystem::resize_file(path.GetCString(), 0x1'0000'1000);
    Decoder decoder(path);
    EXPECT_EQ(ReadFloats(decoder).size(), 2u);
    EXPECT_EQ(decoder.GetChunkCount(), 0u);
}

TEST(WavDecoder, SixteenBitOutputTruncatesAndSaturates)
{
    using Shorts = std::vector<std::int16_t>;
    const auto bits = [](float value) { return std::bit_cast<int>(value); };
    EXPECT_EQ(Read(kPlain, &Stream::ReadInt16Interleaved), (Shorts{1, 2}));
    // 24-bit samples are divided by 256 and rounded toward zero: -255 gives 0 and -257 gives -1.
    // An arithmetic shift would give -1 and -2.
    EXPECT_EQ(
        Read(Format(1, 24) + Samples(3, {-255, -257, 255, 256, 8388607, -8388608}), &Stream::ReadInt16Interleaved),
        (Shorts{0, -1, 0, 1, 32767, -32768}));
    // Floats are scaled by 32768, so 0.5 gives 16384, while 1.0 would give 32768 and is held at
    // 32767.
    EXPECT_EQ(Read(Format(3, 32) + Samples(4, {bits(1), bits(-1), bits(0.5f), bits(-1e-5f), bits(1e5f)}),
                   &Stream::ReadInt16Interleaved),
              (Shorts{32767, -32768, 16384, 0, 32767}));
}

TEST(WavDecoder, DoubleOutputIsExact)
{
    const auto read = &Stream::ReadDoubleInterleaved;
    EXPECT_EQ(Read(Format(1, 16) + Samples(2, {-32768, 1}), read), (std::vector{-1.0, 0x1p-15}));
    EXPECT_EQ(Read(Format(1, 24) + Samples(3, {-1}), read), (std::vector{-0x1p-23}));
    // A float cannot hold 1 - 2^-31 and would round it to 1, so this fails if the conversion
    // passes through float.
    EXPECT_EQ(Read(Format(1, 32) + Samples(4, {2147483647}), read), (std::vector{1 - 0x1p-31}));
    EXPECT_EQ(Read(Format(3, 32) + Samples(4, {std::bit_cast<int>(0.1f)}), read), (std::vector<double>{0.1f}));
}

TEST(WavDecoder, RefusesReadsThatItCannotServe)
{
    const auto messageOf = [](auto operation) { return Thrown<BadFormat>(operation).m_strMessage; };
    EXPECT_EQ(messageOf([] { Read(Format(1, 8) + Samples(1, {1}), &Stream::ReadDoubleInterleaved); }),
              "ReadFloatInterleaved 1 called, unsupported conversion");
    EXPECT_EQ(messageOf([] { Read(Format(1, 32) + Samples(4, {1}), &Stream::ReadInt16Interleaved); }),
              "ReadInt16Interleaved 1 called, unsupported conversion");

    Decoder decoder(MakeFile(Riff(kPlain)));
    // Starting at 7 makes it visible that the refused read sets the count to zero.
    unsigned frames = 7;
    decoder.Seek(0);
    EXPECT_EQ(messageOf([&] { decoder.Seek(1); }), "Seek to 1 when not sync'd");
    EXPECT_EQ(messageOf([&] { decoder.ReadFloatDeinterleaved(0, nullptr, &frames); }),
              "ReadFloatDeinterleaved 0 when not sync'd");
    EXPECT_EQ(frames, 0u);
    decoder.ReadHeader();
    EXPECT_EQ(messageOf([&] { decoder.Seek(3); }), "Seek to 3, total sample frames 2");

    // A refusal counts all the frames of a read, however long it is.
    constexpr unsigned kLong = 20000;
    Decoder eightBit(MakeFile(Riff(Format(1, 8) + Chunk("data", std::string(kLong, '\x80')))));
    eightBit.ReadHeader();
    std::vector<std::int16_t> samples(kLong);
    std::int16_t* const pChannel = samples.data();
    EXPECT_EQ(messageOf([&] { eightBit.ReadInt16Deinterleaved(kLong, &pChannel, &frames); }),
              "ReadInt16Interleaved 20000 called, unsupported conversion");
    EXPECT_EQ(eightBit.GetPosition(), 0u);

    // At the end there is nothing to convert, and so nothing to refuse.
    eightBit.Seek(kLong);
    eightBit.ReadInt16Deinterleaved(kLong, &pChannel, &frames);
    eightBit.ReadInt16Interleaved(kLong, samples.data(), &frames);
    EXPECT_EQ(frames, 0u);
}

TEST(WavDecoder, AReadThatFailsPartWayLeavesThePositionWhereItWas)
{
    constexpr unsigned kFrames = 20000, kFramesLeft = 18000, kHeaderSize = 44;
    const String path = MakeFile(Riff(Format(1, 16) + Chunk("data", std::string(2 * kFrames, '\1'))));
    Decoder decoder(path);
    decoder.ReadHeader();
    // The cut comes after ReadHeader, so the decoder still expects 20000 frames and runs out of
    // file after 18000.
    std::filesystem::resize_file(path.GetCString(), kHeaderSize + 2 * kFramesLeft);

    std::vector<float> samples(kFrames);
    float* const pChannel = samples.data();
    unsigned frames = 0;
    const BadFormat error = Thrown<BadFormat>([&] { decoder.ReadFloatDeinterleaved(kFrames, &pChannel, &frames); });
    EXPECT_TRUE(error.m_strMessage.StartsWith("FileIO Error: ")) << error.m_strMessage;
    EXPECT_EQ(decoder.GetPosition(), 0u);
}

TEST(WavDecoder, CuePointsGetTheirLabelsNotesAndLengths)
{
    // The list stands before the cue chunk, so texts must be matched by id, not by file order. Id
    // 4 has no cue point and its label is dropped. Id 3 starts at 1000 with length 100, so its
    // last frame is 1099; length 0 for id 9 means no end. The two zero bytes after "soft" must not
    // reach the note.
    const std::string list = "adtl" + Chunk("labl", Little(3, 4) + "hit") + Chunk("labl", Little(4, 4) + "nobody's") +
                             Chunk("note", Little(9, 4) + "soft" + Little(0, 2)) +
                             Chunk("ltxt", Little(3, 4) + Little(100, 16)) +
                             Chunk("ltxt", Little(9, 4) + Little(0, 16));
    Decoder decoder(MakeFile(Riff(kPlain + Chunk("LIST", list) + kCues)));
    decoder.ReadHeader();
    EXPECT_EQ(DescribeMarkers(decoder), "1000-1099 hit/;5 /soft;");
    EXPECT_EQ(ReadFloats(decoder), (std::vector{0x1p-15f, 0x2p-15f}));
}

TEST(WavDecoder, SaysWhatIsWrongWithTheMarkers)
{
    // The cue count 0x20000000 times 24 bytes is 0x300000000, which becomes 0 in 32 bits, so a
    // size check done in 32 bits would let it pass. The number 1229866575 is "INFO" read as
    // 0x494E464F. The last case has a label size far beyond the end of the file.
    const std::pair<std::string, const char*> cases[] = {
        {Chunk("cue ", Little(0x20000000, 4)), "Invalid size for cue points"},
        {kCues + Chunk("LIST", "INFO"), "Unknown chunk data type, 1229866575"},
        {kCues + Chunk("list", "adtl" + Chunk("note", "ab")), "Invalid size for label"},
        {kCues + Chunk("LIST", "adtl" + Chunk("ltxt", "abcd")), "Invalid size for labeled text"},
        {kCues + Chunk("LIST", "adtllabl" + Little(0xFFFFFFF0, 4) + Little(3, 4)), "FileIO Error: "},
    };
    for (const auto& [chunks, start] : cases)
    {
        Decoder decoder(MakeFile(Riff(kPlain + chunks)));
        // The header must still read without error; marker faults surface only when the markers
        // are asked for.
        decoder.ReadHeader();
        const String message = Thrown<BadFormat>([&] { DescribeMarkers(decoder); }).m_strMessage;
        EXPECT_TRUE(message.StartsWith(start)) << message;
    }
}

} // namespace
} // namespace Audio::Decode::WAV
