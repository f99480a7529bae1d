/*
 * Checks the decoders against libsndfile, which writes the sample files and reads them back as the
 * reference. The first test fixes which decoder the factory picks for a file. The next ones
 * compare samples, seek, and feed in damaged bytes; the last ones cover the system decoder, which
 * loads that same library at run time. Comparing that decoder with the reference would prove
 * little, so the format test makes sure that it was not picked.
 */
#include "Audio/Decode/DecoderFactory.h"

#include "Audio/Decode/AIFF/Decoder_aiff.h"
#include "Audio/Decode/CoreAudio/Decoder_CoreAudio.h"
#include "Audio/Decode/CoreAudio/SndFileLibrary.h"
#include "SampleFiles.h"
#include "Support/Common/Thrown.h"

#include <gtest/gtest.h>
#include <latch>
#include <sndfile.h>
#include <thread>

namespace Audio::Decode
{
namespace
{

using namespace Testing;
using Exception::BadFormat;

constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int kAiff24 = SF_FORMAT_AIFF | SF_FORMAT_PCM_24;
// Float samples make libsndfile write the AIFC variant, which the factory leaves to the system
// decoder.
constexpr int kAifcFloat = SF_FORMAT_AIFF | SF_FORMAT_FLOAT;
constexpr int kFlac = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;

TEST(DecoderFactory, ContentsOutrankTheName)
{
    // Carries no format's signature, so only the file name is left to decide.
    const std::string junk(64, '?');
    const std::pair<String, FormatType> cases[] = {
        {MakeNoiseFile(kWav16, 1, 8, "wave.aif"), FormatType::WAV},
        {MakeNoiseFile(kAiff24, 1, 8, "aiff.wav"), FormatType::AIFF},
        {MakeNoiseFile(kAifcFloat, 1, 8, "aifc.aif"), FormatType::CoreAudio},
        {MakeNoiseFile(kFlac, 1, 8, "flac.wav"), FormatType::CoreAudio},
        {MakeFile(junk, "Junk.WAV"), FormatType::WAV},
        {MakeFile(junk, "junk.bwf"), FormatType::WAV},
        {MakeFile(junk, "junk.aiff"), FormatType::AIFF},
        {MakeFile(junk, "junk."), FormatType::Unknown},
        {MakeFile(junk.substr(0, 11), "short.wav"), FormatType::Unknown},
        {"/absent.wav", FormatType::Unknown},
        {String(Sandbox::Home()), FormatType::Unknown},
    };
    for (const auto& [path, expected] : cases)
    {
        // Both start with values that an unknown file must change, which shows that the probe sets
        // its outputs even when it fails.
        bool bSystem = true;
        FormatType type = FormatType::WAV;
        EXPECT_EQ(ProbeFormat(path, bSystem, type, true), expected != FormatType::Unknown) << path;
        EXPECT_EQ(type, expected) << path;
        EXPECT_EQ(bSystem, expected == FormatType::CoreAudio) << path;

        const auto pDecoder = CreateDecoder(path);
        EXPECT_EQ(pDecoder ? pDecoder->GetFormatType() : FormatType::Unknown, expected) << path;
    }

    bool bSystem = false;
    FormatType type{};
    // With the last argument false the name does not count, so junk that passed as WAV above is
    // refused.
    EXPECT_FALSE(ProbeFormat(MakeFile(junk, "junk.wav"), bSystem, type, false));
}

/// All the samples through a deinterleaving read, interleaved again; and the same for 16-bit output, beside what the
/// interleaved read gives, when the decoder converts to it.
template <typename Sample>
std::vector<Sample> ReadDeinterleaved(Stream& decoder, void (Stream::*read)(unsigned, Sample* const*, unsigned*))
{
    const unsigned channels = decoder.ReadHeader().m_nChannels;
    decoder.Seek(0);
    // Each buffer holds just the file's frames although the read asks for ~0u, so this relies on
    // the decoder to stop at the end.
    std::vector<std::vector<Sample>> separate(channels, std::vector<Sample>(decoder.GetTotalFrames()));
    std::vector<Sample*> pointers;
    for (std::vector<Sample>& channel : separate)
        pointers.push_back(channel.data());
    unsigned frames = 0;
    (decoder.*read)(~0u, pointers.data(), &frames);

    std::vector<Sample> samples;
    for (unsigned frame = 0; frame < frames; ++frame)
        for (const std::vector<Sample>& channel : separate)
            samples.push_back(channel[frame]);
    return samples;
}

std::vector<std::int16_t> ReadInt16Interleaved(Stream& decoder)
{
    const unsigned channels = decoder.ReadHeader().m_nChannels;
    decoder.Seek(0);
    // Widened first, so that the product is not cut to 32 bits.
    std::vector<std::int16_t> samples(std::size_t{decoder.GetTotalFrames()} * channels);
    unsigned frames = 0;
    decoder.ReadInt16Interleaved(~0u, samples.data(), &frames);
    return samples;
}

TEST(Decoders, AgreeWithLibsndfileInEverySampleFormat)
{
    // 8-bit samples are tried in the two WAV containers only. With four sample types in three
    // containers that makes 14 formats, each in mono and stereo.
    std::vector<int> formats{SF_FORMAT_WAV | SF_FORMAT_PCM_U8, SF_FORMAT_WAVEX | SF_FORMAT_PCM_U8};
    for (const int container : {SF_FORMAT_WAV, SF_FORMAT_WAVEX, SF_FORMAT_AIFF})
        for (const int samples : {SF_FORMAT_PCM_16, SF_FORMAT_PCM_24, SF_FORMAT_PCM_32, SF_FORMAT_FLOAT})
            formats.push_back(container | samples);

    for (const int format : formats)
    {
        for (const unsigned channels : {1, 2})
        {
            SCOPED_TRACE(testing::Message() << std::hex << format << " x " << channels);
            const String path = MakeNoiseFile(format, channels, 300);
            // The factory would hand float AIFF to the system decoder, so the AIFF decoder is made
            // directly.
            const auto pDecoder = format == kAifcFloat ? std::make_shared<AIFF::Decoder>(path) : CreateDecoder(path);
            EXPECT_NE(pDecoder->GetFormatType(), FormatType::CoreAudio);
            EXPECT_EQ(pDecoder->Open().m_nSampleRate, 48000u);
            EXPECT_EQ(pDecoder->GetFormat().m_nChannels, channels);
            EXPECT_EQ(pDecoder->GetTotalFrames(), 300u);
            EXPECT_FALSE(pDecoder->IsTruncated());
            EXPECT_EQ(ReadFloats(*pDecoder), ReadWithSndfile(path));
            EXPECT_EQ(ReadDeinterleaved(*pDecoder, &Stream::ReadFloatDeinterleaved), ReadWithSndfile(path));
            // A decoder may refuse to convert a format to 16 bits. Where the interleaved read
            // refuses, the deinterleaved one must refuse as well.
            try
            {
                const std::vector<std::int16_t> interleaved = ReadInt16Interleaved(*pDecoder);
                EXPECT_EQ(ReadDeinterleaved(*pDecoder, &Stream::ReadInt16Deinterleaved), interleaved);
            }
            catch (const BadFormat&)
            {
                EXPECT_THROW(ReadDeinterleaved(*pDecoder, &Stream::ReadInt16Deinterleaved), BadFormat);
            }
        }
    }
}

TEST(Decoders, SeekAndDeliverNoMoreThanRemains)
{
    // Long enough that a read converts in several pieces, the last of them short.
    constexpr unsigned kFrames = 40000;
    constexpr unsigned kStart = 100;
    // Outside the range of decoded samples, so a write past the delivered frames shows.
    constexpr float kUntouched = 9.0f;
    for (const int format : {kWav16, kAiff24, kFlac})
    {
        SCOPED_TRACE(format);
        const String path = MakeNoiseFile(format, 2, kFrames);
        const std::vector<float> all = ReadWithSndfile(path);
        const auto pDecoder = CreateDecoder(path);
        pDecoder->ReadHeader();
        pDecoder->Seek(kStart);
        EXPECT_EQ(pDecoder->GetRemainingFrames(), kFrames - kStart);

        std::vector<float> left(kFrames, kUntouched), right(kFrames, kUntouched);
        float* const channels[] = {left.data(), right.data()};
        unsigned frames = 0;
        // Asks for 40000 frames with 39900 left, so the element at 39900 must stay untouched.
        pDecoder->ReadFloatDeinterleaved(kFrames, channels, &frames);
        ASSERT_EQ(frames, kFrames - kStart);
        // An assertion rather than an expectation, to stop at the first wrong frame instead of
        // reporting thousands.
        for (unsigned frame = 0; frame < frames; ++frame)
            ASSERT_TRUE(left[frame] == all[2 * (kStart + frame)] && right[frame] == all[2 * (kStart + frame) + 1])
                << frame;
        EXPECT_EQ(left[frames], kUntouched);
        EXPECT_EQ(pDecoder->GetPosition(), kFrames);

        // At the end a read gives no frames and no error, while a seek past the end throws.
        pDecoder->ReadFloatDeinterleaved(~0u, channels, &frames);
        EXPECT_EQ(frames, 0u);
        EXPECT_THROW(pDecoder->Seek(kFrames + 1), BadFormat);

        // Closing forgets the position: the next read opens the file again and starts at frame 0.
        pDecoder->Close();
        EXPECT_EQ(pDecoder->GetRemainingFrames(), 0u);
        EXPECT_EQ(ReadFloats(*pDecoder), all);
    }
}

TEST(Decoders, DamageAnywhereGivesTheirOwnErrorOrNoMoreThanTheFileHolds)
{
    // Only BadFormat is caught, so another exception fails the test. The assertion inside returns
    // from the lambda and not from the test, which is why the lambda must return nothing.
    const auto decode = [](const std::string& bytes) {
        try
        {
            const auto pDecoder = CreateDecoder(MakeFile(bytes));
            // Damage can leave the factory without a decoder or lead it to the system one, which
            // is not under test here.
            if (!pDecoder || pDecoder->GetFormatType() == FormatType::CoreAudio)
                return;
            pDecoder->ReadHeader();
            // A frame takes at least one byte, so a larger count would promise more than the file
            // can hold.
            ASSERT_LE(pDecoder->GetTotalFrames(), bytes.size());
            DescribeMarkers(*pDecoder);
            ReadFloats(*pDecoder);
        }
        catch (const BadFormat&)
        {}
    };

    for (const int format : {kWav16, SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, kAiff24})
    {
        // Four frames keep the file short, since each of its bytes costs four decodes: one cut and
        // three replacements.
        const std::string intact = ReadFile(MakeNoiseFile(format, 2, 4).GetCString());
        for (std::size_t at = 0; at < intact.size(); ++at)
        {
            decode(intact.substr(0, at));
            // Zero, the largest positive signed byte and all bits set can turn sizes and counts
            // into nothing, huge or negative values.
            for (const char byte : {'\x00', '\x7F', '\xFF'})
                decode(std::string(intact).replace(at, 1, 1, byte));
        }
    }
}

TEST(SystemDecoder, AFileThatDoesNotOpenIsEmptyRatherThanAnError)
{
    // The content is no sound file. Header, length and samples come out empty without an
    // exception, and only the seek complains, with the file's path at the end of its description.
    CoreAudio::Decoder decoder(MakeFile(std::string(64, '?')));
    EXPECT_EQ(decoder.ReadHeader(), FormatInfo{});
    EXPECT_EQ(decoder.GetTotalFrames(), 0u);
    EXPECT_TRUE(ReadFloats(decoder).empty());

    const auto error = Thrown<BadFormat>([&] { decoder.Seek(0); });
    EXPECT_EQ(error.m_strMessage, "seek() on bad file.");
    EXPECT_TRUE(error.GetDescription().EndsWith(String("\nBadFormat: '" + Sandbox::PathOf("sample") + "'\n")));
}

TEST(SystemDecoder, TakesOnlyALibraryThatHoldsEveryCallItMakes)
{
    const std::optional<CoreAudio::SndFileLibrary> library = CoreAudio::SndFileLibrary::Open("libsndfile.so.1");
    // Stops the test on failure, as the next line looks inside the optional.
    ASSERT_TRUE(library);
    EXPECT_TRUE(library->open && library->close && library->seek && library->readFloatFrames);
    EXPECT_FALSE(CoreAudio::SndFileLibrary::Open("libfractavo-absent.so.1"));
    // It loads, but holds none of the calls.
    EXPECT_FALSE(CoreAudio::SndFileLibrary::Open("libm.so.6"));
}

// Each test runs in a process of its own, so these threads are the first in it to ask the decoder for the library.
TEST(SystemDecoderThreads, AllDecodeTheFileThatFirstNeedsTheLibraryAtOnce)
{
    constexpr int kThreads = 4;
    const String path = MakeNoiseFile(kFlac, 2, 5000);
    const std::vector<float> expected = ReadWithSndfile(path);

    // Holds each thread until all four have arrived, so that their first use of the library falls
    // together.
    std::latch start(kThreads);
    std::vector<std::vector<float>> decoded(kThreads);
    std::vector<std::jthread> threads;
    // Each thread writes to its own element of a vector that no longer grows. Without a decoder
    // the element stays empty, which the comparison reports.
    for (std::vector<float>& samples : decoded)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            if (const auto pDecoder = CreateDecoder(path))
                samples = ReadFloats(*pDecoder);
        });
    // Destroying the threads joins them, which must happen before their results are read.
    threads.clear();

    for (const std::vector<float>& samples : decoded)
        EXPECT_EQ(samples, expected);
}

} // namespace
} // namespace Audio::Decode
