/*
 * Plays small sound files through a noise buffer and checks the samples that come out. Each test
 * writes its sounds into the sandbox, opens a buffer on a path at some output rate, and pulls
 * frames through `Play`. The counting sounds make each output value tell which frame it came from,
 * and its sign which channel. A buffer keeps its place between renders, so the order of the `Play`
 * calls within a test is part of what it expects.
 */
#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseBuffer.h"

#include "Support/Common/Sandbox.h"
#include "Support/Effects/EffectRig.h"
#include "Support/Effects/SoundFile.h"

#include <algorithm>
#include <random>

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

/// A step of the counting sounds: a power of two, so that counts stay exact, and small enough that long counts stay
/// within a sound's range.
constexpr float kCount = 1.0f / 2048;

/// A file whose left channel counts up from 1, and whose right counts down from -1, in steps of `kCount`.
String CountingSound(std::size_t frames)
{
    Samples interleaved;
    for (const float count : Counting(frames))
        interleaved.insert(interleaved.end(), {count * kCount, -count * kCount});
    // The name holds only the frame count, so two calls with the same count write the same path.
    const std::string path = Sandbox::PathOf(std::to_string(frames) + ".wav");
    WriteSound(path, interleaved);
    return String(path);
}

Samples Play(XA_FV_NoiseBuffer& buffer, std::uint32_t frames, const NoisePlayback& playback = {},
             std::uint32_t channel = 0)
{
    // The fill of 99 shows up any frame that `Render` leaves unwritten: silence has to be written
    // as zeros.
    Samples out(frames, 99.0f);
    buffer.Render(out.data(), frames, channel, playback);
    return out;
}

/// Counts as the buffer plays them.
Samples AtPlaybackGain(Samples counts)
{
    // The product with `kCount` is exact, so only the gain rounds, and the tests can compare with
    // plain equality.
    for (float& sample : counts)
        sample = sample * kCount * 0.7f;
    return counts;
}

TEST(NoiseBuffer, LoopsOrPlaysOnceWithAPositionForEachChannel)
{
    XA_FV_NoiseBuffer buffer(CountingSound(4), 44100);
    EXPECT_EQ(Play(buffer, 6, {.loop = true}), AtPlaybackGain({1, 2, 3, 4, 1, 2}));
    // Played once, the four-frame sound gives three frames and then zeros; the last frame is heard
    // only in a loop. The channel stays silent until its position is reset.
    EXPECT_EQ(Play(buffer, 5, {}, 1), AtPlaybackGain({-1, -2, -3, 0, 0}));
    EXPECT_EQ(Play(buffer, 2, {}, 1), Samples(2));
    buffer.ResetPosition(1);
    EXPECT_EQ(Play(buffer, 1, {}, 1), AtPlaybackGain({-1}));
    // Channel 0 stopped after six frames of a four-frame loop, so it goes on at the third,
    // untouched by the reset of channel 1.
    EXPECT_EQ(Play(buffer, 1, {.loop = true}), AtPlaybackGain({3}));

    XA_FV_NoiseBuffer oneFrame(CountingSound(1), 44100);
    EXPECT_EQ(Play(oneFrame, 2, {.loop = true}), AtPlaybackGain({1, 1}));
}

TEST(NoiseBuffer, SpeedFollowsThePitchAndTheSampleRateInWholeCents)
{
    const String path = CountingSound(20000);
    // `cents` is the pitch plus the rate's own shift, cut toward zero: 44100 Hz played at 48000 Hz
    // is 1200 * log2(44100 / 48000) = -146.7, thus -146. The fastest case, 7200 cents, reads 64
    // frames per sample and reaches count 1 + 300 * 64 = 19201, still inside the 20000 frames.
    const struct
    {
        float sampleRate;
        double pitch, cents;
    } cases[] = {
        {48000, 0, -146}, {22050, 0, 1200}, {44100, -1200.9, -1200}, {22050, 6000, 7200}, {192000, -6000, -8546}};
    for (const auto& c : cases)
    {
        XA_FV_NoiseBuffer buffer(path, c.sampleRate);
        EXPECT_NEAR(Play(buffer, 301, {.pitchCents = c.pitch})[300] / 0.7 / kCount, 1 + 300 * std::exp2(c.cents / 1200),
                    0.01)
            << c.cents;
    }

    // One buffer takes all three pitches in turn, so a position spoiled by one would carry into
    // the next.
    XA_FV_NoiseBuffer buffer(path, 44100);
    for (const double absurd : {1e30, -1e30, double{NAN}})
        EXPECT_TRUE(std::ranges::all_of(Play(buffer, 8, {.pitchCents = absurd, .loop = true}),
                                        [](float x) { return std::isfinite(x); }));
}

TEST(NoiseBuffer, AnUnusableFileIsSilence)
{
    WriteSound(Sandbox::PathOf("mono.wav"), Counting(8), 1);
    WriteSound(Sandbox::PathOf("empty.wav"), {});
    // Thirty bytes end before any sample of the sound.
    WriteFile(Sandbox::PathOf("damaged.wav"), ReadFile(CountingSound(8).GetCString()).substr(0, 30));
    WriteSound(Sandbox::PathOf("nan.wav"), {0.5f, 0.5f, NAN, 0.5f});
    WriteSound(Sandbox::PathOf("infinite.wav"), {0.5f, -INFINITY, 0.5f, 0.5f});
    WriteSound(Sandbox::PathOf("huge.wav"), {0.5f, 0.5f, 0.5f, 1e30f});
    WriteSound(Sandbox::PathOf("loud.wav"), {0.5f, 0.5f, NoiseSound::kMaxMagnitude * 1.01f, 0.5f});
    WriteSound(Sandbox::PathOf("long.wav"),
               Samples(std::size_t{NoiseSound::kMaxFrames + 1} * NoiseSound::kChannels, 0.5f));
    // A 16-bit sound, kept as its samples, is held to the same length.
    const Samples long16(std::size_t{NoiseSound::kMaxFrames + 1} * NoiseSound::kChannels, 0.5f);
    SndfileHandle(Sandbox::PathOf("long16.wav"), SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100)
        .write(long16.data(), std::ssize(long16));
    for (const char* name : {"mono.wav", "empty.wav", "damaged.wav", "missing.wav", "nan.wav", "infinite.wav",
                             "huge.wav", "loud.wav", "long.wav", "long16.wav"})
    {
        XA_FV_NoiseBuffer buffer(String(Sandbox::PathOf(name)), 44100);
        EXPECT_EQ(Play(buffer, 4, {.loop = true}), Samples(4)) << name;
    }
}

TEST(NoiseBuffer, PlaysASoundAsLoudAsAllowed)
{
    const float loudest = NoiseSound::kMaxMagnitude;
    // The limit itself is allowed, and the gain is applied without clipping. Looping the single
    // frame on channel 1 gives the negative peak twice.
    WriteSound(Sandbox::PathOf("loud.wav"), {loudest, -loudest});
    XA_FV_NoiseBuffer buffer(String(Sandbox::PathOf("loud.wav")), 44100);
    EXPECT_EQ(Play(buffer, 2, {.loop = true}, 1), Samples(2, -loudest * 0.7f));
}

// A 16-bit sound keeps its samples and converts them as it plays; it must sound as the floats that the decoder makes
// of them, whatever the pitch puts between its frames, up to the ends where a neighbour stands in for a missing one.
TEST(NoiseBuffer, ASixteenBitSoundPlaysExactlyAsItsFloatsWould)
{
    constexpr std::size_t kFrames = 5000;
    std::minstd_rand random;
    std::vector<short> stored(kFrames * NoiseSound::kChannels);
    for (short& sample : stored)
        sample = static_cast<short>(static_cast<int>(random() % 65536) - 32768);
    // Both ends of the 16-bit range are sure to occur: they become -1 and 32767 / 32768.
    stored[0] = -32768;
    stored[1] = 32767;

    const std::string path16 = Sandbox::PathOf("sixteen.wav");
    WriteFile(path16, "");
    SndfileHandle(path16, SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100)
        .write(stored.data(), std::ssize(stored));
    Samples floats(stored.size());
    std::ranges::transform(stored, floats.begin(), [](short sample) { return sample * 0x1p-15f; });
    WriteSound(Sandbox::PathOf("floats.wav"), floats);

    for (const float sampleRate : {44100.0f, 48000.0f, 22050.0f})
        for (const double pitch : {0.0, -1234.5, 700.0})
            for (const bool loop : {false, true})
            {
                XA_FV_NoiseBuffer sixteen(String(path16), sampleRate);
                XA_FV_NoiseBuffer asFloats(String(Sandbox::PathOf("floats.wav")), sampleRate);
                // The four lengths run on from each other. At unchanged speed the first three use
                // 4194 of the 5000 frames, so the last call crosses the end, where the sound wraps
                // or falls silent.
                for (const std::uint32_t channel : {0u, 1u})
                    for (const std::uint32_t frames : {1u, 97u, 4096u, 6000u})
                        ASSERT_EQ(Play(sixteen, frames, {.pitchCents = pitch, .loop = loop}, channel),
                                  Play(asFloats, frames, {.pitchCents = pitch, .loop = loop}, channel))
                            << sampleRate << " Hz, " << pitch << " cents, channel " << channel;
            }
}

TEST(NoiseBuffer, ASecondPlayerReadsNoFileAndKeepsItsOwnPosition)
{
    const String path = CountingSound(8);
    {
        XA_FV_NoiseBuffer first(path, 48000);
        Play(first, 3);
    }
    // Reading the file again would now give no sound, so the counts below must come from what the
    // first buffer loaded, though that buffer is already destroyed. They start at 1 despite the
    // three frames it played.
    WriteFile(path.GetCString(), "gone");
    XA_FV_NoiseBuffer second(path, 44100);
    EXPECT_EQ(Play(second, 2), AtPlaybackGain({1, 2}));
}

} // namespace
