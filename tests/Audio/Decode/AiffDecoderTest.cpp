/*
 * Builds small AIFF and AIFC files byte by byte and checks what the decoder makes of them. The
 * helpers nest: a chunk wrapper serves the common and sound chunks, and a FORM header goes in
 * front. The size field of that header holds question marks, and the files still decode, so the
 * decoder must not rely on it.
 */
#include "Audio/Decode/AIFF/Decoder_aiff.h"

#include "SampleFiles.h"
#include "Support/Common/Thrown.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Audio::Decode::AIFF
{
namespace
{

using namespace Testing;
using Exception::BadFormat;
using Bytes = std::vector<unsigned char>;

// The size field leaves out the pad byte: 3 bytes of data are stored as size 3, the data and one
// zero.
std::string Chunk(const char* id, const std::string& data)
{
    return id + Big(data.size(), 4) + data + std::string(data.size() % 2, '\0');
}

// Encodes an 80-bit extended float, whose leading mantissa bit is explicit. frexp gives a fraction
// from 0.5 up to 1 where the format counts from 1 up to 2, hence 16382 instead of the bias 16383.
// 44100 is about 0.673 * 2^16, so its exponent field is 16398.
std::string Extended(double value)
{
    int exponent = 0;
    const double fraction = std::frexp(std::abs(value), &exponent);
    return Big((value < 0 ? 0x8000 : 0) + 16382 + exponent, 2) +
           Big(static_cast<unsigned long long>(std::ldexp(fraction, 64)), 8);
}

// The fixed fields take 2 + 4 + 2 + 10 = 18 bytes. The compression type of an AIFC file follows
// the rate, so both come in one string.
std::string Common(int channels, unsigned frames, int bits, const std::string& rateAndType = Extended(44100))
{
    return Chunk("COMM", Big(channels, 2) + Big(frames, 4) + Big(bits, 2) + rateAndType);
}

// Two four-byte fields precede the samples, so even an empty sound chunk holds 8 bytes.
std::string Sound(const std::string& samples, unsigned offset = 0)
{
    return Chunk("SSND", Big(offset, 4) + Big(0, 4) + samples);
}

std::string Aiff(const std::string& chunks)
{
    return "FORM????AIFF" + chunks;
}

std::string Aifc(const std::string& chunks)
{
    return "FORM????AIFC" + chunks;
}

const std::string kPlain = Common(1, 2, 16) + Sound(Big(1, 2) + Big(2, 2));

TEST(AiffDecoder, SaysWhatIsWrongWithAHeader)
{
    // The NAME chunk that claims 0xFFFFFFFF bytes hides all that follows it. Rates are rounded
    // before the check: 999.4 is refused as 999, -44100 wraps to 2^32 - 44100, and infinity stops
    // at the largest 32-bit value. A bad sound offset is reported even though no common chunk came
    // before it.
    const std::pair<std::string, const char*> cases[] = {
        {"FORM????AIF", "File size too small to contain a valid AIFF header: 11 bytes"},
        {"FORM????8SVX", "Invalid AIFF header"},
        {Aiff("NAME" + Big(0xFFFFFFFF, 4) + kPlain), "Didn't find common chunk"},
        {Aiff(Common(1, 0, 16)), "Didn't find sound data chunk"},
        {Aiff(Chunk("COMM", "ab")), "Common chunk is 2 bytes, expected at least 18 bytes"},
        {Aifc(Common(1, 0, 16, Extended(44100) + "sowt")), "Bad compression type: 1936684916"},
        {Aiff(Common(3, 0, 16)), "Bad number of channels: 3"},
        {Aiff(Common(-1, 0, 16)), "Bad number of channels: -1"},
        {Aiff(Common(1, 0, -16)), "Bad sample size: -16"},
        {Aiff(Common(1, 0, 16, Extended(999.4))), "Bad sampling rate: 999"},
        {Aiff(Common(1, 0, 16, Extended(-44100))), "Bad sampling rate: 4294923196"},
        {Aiff(Common(1, 0, 16, Extended(0x1p32 + 44100))), "Bad sampling rate: 4294967295"},
        {Aiff(Common(1, 0, 16, Big(0x7FFF, 2) + Big(1ULL << 63, 8))), "Bad sampling rate: 4294967295"},
        {Aiff(Sound("", 1)), "Invalid offset 1, data chunk only contains 8 bytes"},
        {Aiff(Sound("", 0xFFFFFFFF)), "Invalid offset 4294967295, data chunk only contains 8 bytes"},
        {Aiff(Chunk("APPL", "abc") + kPlain), "Application chunk is 3 bytes, expected at least 4 bytes"},
    };
    for (const auto& [bytes, message] : cases)
        EXPECT_EQ(Thrown<BadFormat>([&] { Decoder(MakeFile(bytes)).ReadHeader(); }).m_strMessage, message);
}

TEST(AiffDecoder, RoundsTheRateAndTheSampleSize)
{
    // Sample sizes go up to whole bytes, so 12 bits take 2. The type fl32 gives 4-byte floats
    // although the size field says 16 bits.
    const auto formatOf = [](const std::string& bytes) { return Decoder(MakeFile(bytes + Sound(""))).ReadHeader(); };
    EXPECT_EQ(formatOf(Aiff(Common(2, 0, 12, Extended(999.5)))), (FormatInfo{2, 2, 1000, false}));
    EXPECT_EQ(formatOf(Aifc(Common(1, 0, 16, Extended(48000) + "fl32"))), (FormatInfo{1, 4, 48000, true}));
    EXPECT_EQ(formatOf(Aifc(Common(1, 0, 24, Extended(48000) + "NONE"))), (FormatInfo{1, 3, 48000, false}));
}

TEST(AiffDecoder, NeverPromisesMoreFramesThanTheFileHolds)
{
    // At 4 bytes a frame, 0x40000001 frames come to 2^32 + 4 bytes, which 32 bits would cut to 4.
    // Behind the offset of 2 the chunk has 6 bytes: one whole frame, 0x4000 and 0xC000 or 0.5 and
    // -0.5, and half a frame that is dropped.
    Decoder decoder(MakeFile(Aiff(Common(2, 0x40000001, 16) + Sound("??" + Big(0x4000C000, 4) + "??", 2))));
    EXPECT_EQ(ReadFloats(decoder), (std::vector{0.5f, -0.5f}));
    EXPECT_EQ(decoder.GetTotalFrames(), 1u);
    EXPECT_TRUE(decoder.IsTruncated());
}

TEST(AiffDecoder, IntegerAndRawOutputIsLittleEndian)
{
    Decoder decoder(MakeFile(Aiff(Common(2, 1, 24) + Sound(Big(0x123456, 3) + Big(-257, 3)))));
    decoder.ReadHeader();
    unsigned frames = 0;
    Bytes raw(6);
    decoder.ReadRawInterleaved(1, raw.data(), &frames);
    EXPECT_EQ(raw, (Bytes{0x56, 0x34, 0x12, 0xFF, 0xFE, 0xFF}));

    std::int16_t left = 0, right = 0;
    std::int16_t* const channels[] = {&left, &right};
    // The raw read has used up the only frame.
    decoder.Seek(0);
    decoder.ReadInt16Deinterleaved(1, channels, &frames);
    EXPECT_EQ(left, 0x1234);
    // The sample is -257. Just dropping its low byte would give -2, so the conversion must not
    // round down.
    EXPECT_EQ(right, -1);
}

TEST(AiffDecoder, EightBitSamplesCanOnlyBeReadRaw)
{
    Decoder decoder(MakeFile(Aiff(Common(1, 2, 8) + Sound("ab"))));
    EXPECT_EQ(Thrown<BadFormat>([&] { ReadFloats(decoder); }).m_strMessage,
              "GetNextBlock 2 called, unsupported conversion");
    // No seek comes between, so the refused float read must have left the position at the first
    // frame.
    unsigned frames = 0;
    Bytes raw(2);
    decoder.ReadRawInterleaved(2, raw.data(), &frames);
    EXPECT_EQ(raw, (Bytes{'a', 'b'}));
}

TEST(AiffDecoder, ListedChunksIncludeTheirPadByteWhenItIsThere)
{
    // The APPL data of 5 bytes gets a pad, so X is followed by 0, while NAME ends the file without
    // one. The empty basc chunk and the common and sound chunks are not listed.
    Decoder decoder(
        MakeFile(Aiff(Chunk("APPL", "mineX") + Chunk("basc", "") + kPlain + kPlain + "NAME" + Big(1, 4) + "Y")));
    decoder.ReadHeader();
    // Reading the header again after closing must not list the chunks twice.
    decoder.Close();
    decoder.ReadHeader();
    EXPECT_EQ(decoder.GetChunkCount(), 2u);
    EXPECT_TRUE(decoder.HasApplicationChunk(FourCC("mine")));
    EXPECT_FALSE(decoder.HasApplicationChunk(FourCC("NAME")));

    Bytes data;
    decoder.ReadApplicationChunk(FourCC("mine"), data);
    EXPECT_EQ(data, (Bytes{'X', 0}));
    decoder.ReadChunk(FourCC("NAME"), data);
    EXPECT_EQ(data, Bytes{'Y'});
}

TEST(AiffDecoder, MarkersGetCommentsAndJoinIntoRegions)
{
    // The length byte counts towards the even size, so names of even length get the pad: "in"
    // takes one and "odd" takes none.
    const auto marker = [](unsigned id, unsigned frame, const std::string& name) {
        return Big(id, 2) + Big(frame, 4) + Big(name.size(), 1) + name + std::string(1 - name.size() % 2, '\0');
    };
    const auto comment = [](unsigned id, const std::string& text) {
        return "????" + Big(id, 2) + Big(text.size(), 2) + text + std::string(text.size() % 2, '\0');
    };
    const auto region = [](const std::string& name, unsigned start, unsigned end) {
        return "??" + Big(name.size(), 1) + name + Big(start, 2) + Big(end, 2) + "????????";
    };

    // The first region runs from frame 30 back to 10 and is dropped, which leaves marker 1 on its
    // own with its comment. Markers 2 and 3 merge into the loop region. The comment for marker 7
    // finds no marker and is ignored.
    Decoder decoder(MakeFile(
        Aiff(kPlain + Chunk("MARK", Big(3, 2) + marker(2, 10, "in") + marker(3, 20, "") + marker(1, 30, "odd")) +
             Chunk("COMT", Big(2, 2) + comment(7, "nobody") + comment(1, "why")) +
             Chunk("APPL", "auFM" + Big(2, 2) + region("backwards", 1, 2) + region("loop", 2, 3)))));
    decoder.ReadHeader();
    decoder.Seek(1);
    // Listing the markers must not move the position: the read after it starts at frame 1 and
    // gives 2 / 32768.
    EXPECT_EQ(DescribeMarkers(decoder), "30 odd/why;10-20 loop/;");
    EXPECT_EQ(ReadFloats(decoder), std::vector{0x2p-15f});
}

} // namespace
} // namespace Audio::Decode::AIFF
