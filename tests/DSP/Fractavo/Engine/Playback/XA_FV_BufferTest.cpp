#include "DSP/Fractavo/Engine/Playback/XA_FV_Buffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>

namespace DSP::Fractavo
{
namespace
{

using Samples = std::vector<float>;

struct CaptureBuffer : testing::Test
{
    CaptureBuffer()
    {
        buffer.SetLength(8);
        buffer.Write(Samples{16, 17, 10, 11, 12, 13, 14, 15}, 6, 1);
    }

    Samples Read(double position, Direction direction = Direction::Forward, double period = 8.0) const
    {
        Samples samples(4, -1.0f);
        buffer.ReadInterpolated(samples, {position, period, direction}, 1);
        return samples;
    }

    /// `count` samples, as a repeat that begins `intoLastWrite` samples into the segment that was last written.
    Samples ReadInto(double position, std::uint32_t intoLastWrite, std::size_t count) const
    {
        Samples samples(count, -1.0f);
        buffer.ReadInterpolated(samples, {.position = position, .period = 8.0, .intoLastWrite = intoLastWrite}, 1);
        return samples;
    }

    XA_FV_Buffer buffer{2, 44100.0f};
};

TEST_F(CaptureBuffer, ReadsGoAroundTheRingEitherWay)
{
    EXPECT_EQ(Read(6), (Samples{16, 17, 10, 11}));
    EXPECT_EQ(Read(8), (Samples{10, 11, 12, 13}));
    EXPECT_EQ(Read(-6), (Samples{12, 13, 14, 15}));
    EXPECT_EQ(Read(2, Direction::Backward), (Samples{12, 11, 10, 17}));
    EXPECT_EQ(Read(4, Direction::Forward, 16.0), (Samples{12, 12.5, 13, 13.5}));

    buffer.SetLength(0);
    EXPECT_EQ(Read(2), Samples(4));
}

// Places that a move of the song position skipped lie on a line from the sample before them to the first that the next
// write puts down, also where either lies across the end of the ring.
TEST_F(CaptureBuffer, ABridgeRunsStraightFromTheSampleBeforeItToTheNextWrite)
{
    buffer.Bridge(7, 3, 21, 1);
    buffer.Write(Samples{21, 22}, 2, 1);
    EXPECT_EQ(Read(6), (Samples{16, 17.25, 18.5, 19.75}));

    buffer.Bridge(0, 1, 18.25, 1);
    EXPECT_EQ(Read(7), (Samples{17.25, 17.75, 19.75, 21}));
}

// Where a move of the song position took the write a few places back, the next writes put down later input over what
// the last ones wrote, and the recording would step over it at once. The declick before the new write turns into that
// later input instead: the input runs on there a little faster, and nowhere in a step. A read that runs at the write
// goes back with it all the way, one a declick behind it not at all.
TEST(CaptureBufferMoves, AMoveBackTellsTheInputALittleFasterOverADeclickRatherThanDropItAtOnce)
{
    constexpr std::uint32_t kRing = 400, kMovedAt = 300, kBack = 2;
    XA_FV_Buffer buffer(1, 44100.0f); // a declick of 132 samples
    const float faster = 1.0f + static_cast<float>(kBack) / 133.0f;
    buffer.SetLength(kRing);
    Samples time(kMovedAt);
    for (std::uint32_t i = 0; i < kMovedAt; ++i)
        time[i] = static_cast<float>(i);
    buffer.Write(time, 0, 0);

    buffer.StepBack(kMovedAt - kBack, kBack, 0);
    buffer.Write(Samples{300, 301, 302}, kMovedAt - kBack, 0);
    Samples recording(kMovedAt);
    buffer.ReadInterpolated(recording, {.position = 1.0, .period = kRing}, 0);
    for (std::uint32_t i = 1; i < recording.size(); ++i)
    {
        const std::uint32_t place = i + 1;
        const bool turned = place >= kMovedAt - kBack - 132 && place <= kMovedAt - kBack;
        EXPECT_NEAR(recording[i] - recording[i - 1], turned ? faster : 1.0f, 1e-3f) << "at place " << place;
    }
    EXPECT_EQ(buffer.GetWriteShift(0), -std::int64_t{kBack});

    EXPECT_EQ(buffer.FollowBack(kBack, 0), kBack);
    EXPECT_EQ(buffer.FollowBack(kBack, 132), 0);
    buffer.Bridge(kMovedAt + 1, 3, 303.0f, 0);
    EXPECT_EQ(buffer.GetWriteShift(0), 1);
}

// A write that goes around the ring more than once leaves its last turn there. A read that begins ahead of the
// write's own place hears what its first turn replaced, up to where it ended.
TEST_F(CaptureBuffer, AWriteLongerThanTheRingKeepsItsLastTurn)
{
    Samples ramp(20);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i);
    buffer.Write(ramp, 3, 1);
    EXPECT_EQ(Read(0), (Samples{13, 14, 15, 16}));
    EXPECT_EQ(Read(4), (Samples{14, 15, 16, 12}));
}

TEST_F(CaptureBuffer, AReadThatRunsOutOfTheLastWriteGetsWhatItReplaced)
{
    buffer.Write(Samples{21, 22, 23, 24}, 1, 1);
    EXPECT_EQ(Read(1), (Samples{21, 22, 23, 24}));
    EXPECT_EQ(Read(2), (Samples{12, 13, 14, 15}));
}

// The input was at the read's place before the write got there, so the read hears the bar before, as it does when the
// write does not wrap; at the sample written at its own moment, or behind it, it hears the input as it is now.
TEST_F(CaptureBuffer, AReadAheadOfTheWriteAtItsOwnMomentGetsWhatItReplacedAlsoPastTheEnd)
{
    buffer.Write(Samples{21, 22, 23, 24}, 6, 1);
    EXPECT_EQ(ReadInto(0, 0, 4), (Samples{10, 11, 12, 13}));
    EXPECT_EQ(ReadInto(7, 0, 3), (Samples{17, 10, 11}));
    EXPECT_EQ(ReadInto(7, 1, 3), (Samples{22, 23, 24}));
    EXPECT_EQ(ReadInto(6, 1, 3), (Samples{21, 22, 23}));
}

// What a call that writes `input` and reads from `position` at `period` hears, and the same cut into two calls after
// `cut` frames (or in one call, where `cut` is 0). The read plays `heard` frames of a segment of the input's length.
Samples WriteAndReadInCalls(XA_FV_Buffer& buffer, const Samples& input, double position, double period,
                            std::size_t heard, std::uint32_t cut = 0)
{
    const auto frames = static_cast<std::uint32_t>(input.size());
    const auto reading = [&](std::uint32_t done) {
        return SliceRead{.position = position, .period = period, .done = done, .segmentLeft = frames - done};
    };
    Samples read(heard);
    if (cut > 0)
    {
        buffer.Write(std::span(input).first(cut), 0, 0);
        buffer.ReadInterpolated(std::span(read).first(cut), reading(0), 0);
    }
    buffer.Write(std::span(input).subspan(cut), cut, 0);
    buffer.ReadInterpolated(std::span(read).subspan(cut), reading(cut), 0);
    return read;
}

// A bar a little shorter than the buffer is read a little faster than one sample per sample. Where the host's block
// ends inside a segment, the segment is written and read in two calls, and the read ahead of the write must hear what
// it hears in one: the bar before, sample for sample, as far as the segment's writes reach, and beyond them the
// recording along a line from there.
TEST(CaptureBufferInCalls, AReadAheadOfTheWriteSoundsTheSameWhereACallEndsInsideTheSegment)
{
    const auto fresh = [] {
        auto buffer = std::make_unique<XA_FV_Buffer>(1, 44100.0f);
        buffer->SetLength(16);
        Samples bar(16);
        for (std::size_t i = 0; i < bar.size(); ++i)
            bar[i] = static_cast<float>(i * i) / 7.0f;
        buffer->Write(bar, 0, 0);
        return buffer;
    };
    Samples input(8);
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = -1.0f - static_cast<float>(i);
    const Samples inOne = WriteAndReadInCalls(*fresh(), input, 3.0, 15.8, 12);
    for (const std::uint32_t cut : {1u, 2u, 3u, 5u, 7u})
        EXPECT_EQ(WriteAndReadInCalls(*fresh(), input, 3.0, 15.8, 12, cut), inOne) << "cut after " << cut;
}

// A read that begins at the sample being written, a little faster than one sample per sample, lies a part of a sample
// ahead of the write at each moment after. It hears the input as it is now, sample for sample, and not a share of the
// place after it: that holds the next input where the call's write reached it, and the bar before where the call ended.
TEST(CaptureBufferInCalls, AReadLevelWithTheWriteHearsTheInputAsItIsNowWhereverACallEnds)
{
    const auto fresh = [] {
        auto buffer = std::make_unique<XA_FV_Buffer>(1, 44100.0f);
        buffer->SetLength(16);
        buffer->Write(Samples(16, 0.5f), 0, 0);
        return buffer;
    };
    Samples input(8);
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = -1.0f - static_cast<float>(i);
    EXPECT_EQ(WriteAndReadInCalls(*fresh(), input, 0.0, 15.8, 8), input);
    for (const std::uint32_t cut : {1u, 4u, 7u})
        EXPECT_EQ(WriteAndReadInCalls(*fresh(), input, 0.0, 15.8, 8, cut), input) << "cut after " << cut;
}

// Without a gesture nothing reads, so such a write keeps nothing; a read that came after it all the same must not hear
// what an older write replaced.
void WriteTwiceKeepingOnlyTheFirst(XA_FV_Buffer& buffer)
{
    buffer.Write(Samples{21, 22, 23, 24}, 1, 1);
    buffer.Write(Samples{31, 32, 33, 34}, 1, 1, ReadFollows::No);
}

#if FRACTAVO_CONTRACTS

TEST_F(CaptureBuffer, ReadingAfterAWriteThatKeptNothingBreaksItsContract)
{
    WriteTwiceKeepingOnlyTheFirst(buffer);
    EXPECT_DEATH(Read(2), "keptReplaced");
}

#else

TEST_F(CaptureBuffer, AReadAfterAWriteThatKeptNothingHearsTheNewSamples)
{
    WriteTwiceKeepingOnlyTheFirst(buffer);
    EXPECT_EQ(Read(1), (Samples{31, 32, 33, 34}));
    EXPECT_EQ(Read(2), (Samples{32, 33, 34, 15}));
}

#endif

} // namespace
} // namespace DSP::Fractavo
