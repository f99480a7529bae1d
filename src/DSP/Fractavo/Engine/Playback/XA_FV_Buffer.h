#pragma once

#include "DSP/Fractavo/Gesture/NoteValue.h"
#include "Util/System/PrefaultedArray.h"
#include "Vec/Slices.h"

#include <span>
#include <vector>

namespace DSP::Fractavo
{

enum class Direction
{
    Forward,
    Backward
};

/// Where, in samples, and which way to read. `period` is the exact length that the buffer holds in whole samples.
/// A read that comes in several calls keeps its `position`, where it began, and counts what it has `done`.
struct SliceRead
{
    double position = 0.0;
    double period = 0.0;
    Direction direction = Direction::Forward;
    std::uint32_t intoLastWrite = 0; ///< samples of the last write that came before this call's first, in time
    std::uint32_t done = 0;          ///< samples of the read that earlier calls took
    /// Samples from the last write's first to the end of the segment that it writes in, which later calls may write.
    /// A read ahead of the write point plays what the whole segment's writes replace, as it would in one call.
    std::uint32_t segmentLeft = 0;
};

/// Whether a read may come after a write, before the next write: only such a read asks for what the write replaced.
enum class ReadFollows
{
    No,
    Yes
};

/// One bar at 19 beats per minute, and never less than 16 seconds at 44100 Hz.
std::uint32_t MaxBufferLength(float sampleRate);

/// A circular recording of the input whose length follows the tempo, so that an index is a place in the bar.
class XA_FV_Buffer
{
public:
    /// A longer write stores only this much.
    static constexpr std::uint32_t kMaxWriteFrames = 4096;

    XA_FV_Buffer(std::uint32_t channels, float sampleRate);

    void SetNoteValue(const NoteValue& value) { m_noteValue = value; }
    const NoteValue& GetNoteValue() const { return m_noteValue; }

    /// In samples, limited to MaxBufferLength.
    void SetLength(std::uint32_t length);
    std::uint32_t GetLength() const { return m_length; }

    /// Where the channel's last write began.
    std::int64_t GetWriteStart(std::uint32_t channel) const { return m_tracks[channel].writeStart; }

    /// Keeps what the write replaces only where a read may follow; without a gesture nothing reads.
    void Write(std::span<const float> source, std::uint32_t position, std::uint32_t channel,
               ReadFollows read = ReadFollows::Yes);

    /// Puts down the `count` places from `from` on, around the ring, on a straight line from the sample before them to
    /// `next`, the sample that the next write puts down after them. The write has moved on by `count` places.
    void Bridge(std::uint32_t from, std::uint32_t count, float next, std::uint32_t channel);

    /// Before the next write begins at `to`, `count` places back from where the last one ended: the span of places
    /// before `to`, a declick long, turns over its length from what it holds into what lies `count` places after each,
    /// so that the recording runs on to the next write in the time of the input, rather than with a step where it drops
    /// what the write will put down again. The write has moved back by `count` places.
    void StepBack(std::uint32_t to, std::uint32_t count, std::uint32_t channel);

    /// The places by which Bridge and StepBack moved the channel's write, on less back, in all.
    std::int64_t GetWriteShift(std::uint32_t channel) const { return m_tracks[channel].shift; }

    /// How many places back a read follows a write that went `count` places back, where the read lay `behind` places
    /// behind the write before: as far as StepBack turned the recording where it reads into later input, to the
    /// nearest place. A read at the write follows it all the way, one a declick behind it not at all.
    std::int64_t FollowBack(std::int64_t count, std::int64_t behind) const;

    /// A read goes around the ring either way. A forward one that begins inside the last write, ahead of the sample
    /// written at its own moment, gets what that write replaced.
    void ReadInterpolated(std::span<float> destination, const SliceRead& read, std::uint32_t channel) const;

    /// How many samples a read's first sample lies ahead of the sample that the last write put down at the read's own
    /// moment, around the ring: from minus half the length to half of it. 0 when the length is 0.
    std::int64_t AheadOfWrite(const SliceRead& read, std::uint32_t channel) const;

private:
    struct Track
    {
        /// Room for the longest bar, every page of it touched here: the audio thread learns the tempo, and so the
        /// length, in the block in which it may write there.
        Util::PrefaultedArray<float> samples;
        std::vector<float> replaced; ///< by the last write, if it kept them
        bool keptReplaced = false;
        std::int64_t writeStart = 0;
        std::int64_t writeEnd = 0;
        std::int64_t shift = 0;
    };

    /// Where the samples of a read lie: sample i of the part at length × ((first + i) × step) + start.
    struct Course
    {
        Vec::SlicePart part;
        double step = 0.0;
        double start = 0.0;
    };
    /// Over a read that Vec::ReadSliceFrom_32f made, of at least a sample, faster than a sample per sample; `written`
    /// is where the write stood at its first sample.
    void HoldAtTheWrite(std::span<float> read, const Course& course, std::int64_t written, const Track& track) const;

    std::int64_t StartOf(const SliceRead& read) const;
    std::int64_t WorkOutStart(const SliceRead& read) const;
    float TurnedShare(std::int64_t behind) const;
    void WriteAround(Track& track, std::span<const float> rest, std::uint32_t index);

    /// The start that StartOf gave last, and the bits of the place and length that it comes from: a repeat mostly asks
    /// for the same read twice, where it begins and as it reads.
    struct KnownStart
    {
        bool bKnown = false;
        std::uint64_t positionBits = 0;
        std::uint64_t periodBits = 0;
        std::uint32_t length = 0;
        std::int64_t start = 0;
    };

    /// Of the read's samples, counted from its first in any call: up to which the copy reaches, and how many of them
    /// this call copied.
    struct Copied
    {
        std::int64_t reach = 0;
        std::size_t here = 0;
    };
    Copied CopyReplaced(const Track& track, std::int64_t begun, const SliceRead& read,
                        std::span<float> destination) const;

    std::uint32_t m_maxLength;
    std::uint32_t m_joinSpan; ///< places that StepBack turns
    std::uint32_t m_length;
    NoteValue m_noteValue;
    std::vector<Track> m_tracks;
    mutable KnownStart m_knownStart; ///< the audio thread's, as every read is
};

} // namespace DSP::Fractavo
