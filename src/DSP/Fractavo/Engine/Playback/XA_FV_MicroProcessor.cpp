#include "DSP/Fractavo/Engine/Playback/XA_FV_MicroProcessor.h"

#include "DSP/Fractavo/Engine/Playback/Crossfade.h"
#include "Util/System/Contract.h"

#include <bit>
#include <cstdlib>

namespace DSP::Fractavo
{
namespace
{

constexpr float kShortestRepeat = 10.0f; // samples

// A logarithmic rise from 0 to 1, which lets more of an attack through than a line would. In single precision its
// last gain is 1 less 6e-8, so the last sample of a fade-out keeps that much, 144 dB down: no one hears it.
std::vector<float> MakeFadeIn(std::uint32_t length)
{
    constexpr float kEMinusOne = 1.7182819f;
    std::vector<float> gains(length);
    for (std::uint32_t i = 1; i < length; ++i)
        gains[i] = std::log(1.0f + kEMinusOne * static_cast<float>(i) / static_cast<float>(length - 1));
    return gains;
}

// A backward read meets the capture's write point somewhere between the sample being written and the end of the
// segment that holds it, as far as the segment is long; in read-minus-write distance, which closes by 2 a sample,
// from 0 to kMaxChunkFrames, and a sample either side for the interpolation and the rounding of the read position.
constexpr std::int64_t kMeetingFrom = -2;
constexpr std::int64_t kMeetingTo = kMaxChunkFrames + 2;

// Samples by which a read that begins ahead of the capture's write point may lie on the write's own place, rounded: the
// few that the lengths and the lines of a gesture, each rounded to a sample, may come apart from where the bar puts it.
constexpr std::int64_t kRoundedApart = 8;

// Samples, in all, by which a repeat may be moved later to keep it on its side of the write point.
constexpr std::int64_t kMostNudged = 2;

// Flags the frames from `from` to `to` of the run as fading, where the caller asked for the flags.
void Mark(std::span<bool> fades, std::size_t from, std::size_t to)
{
    if (!fades.empty())
        std::fill(fades.begin() + static_cast<std::ptrdiff_t>(from), fades.begin() + static_cast<std::ptrdiff_t>(to),
                  true);
}

} // namespace

XA_FV_MicroProcessor::XA_FV_MicroProcessor(const ElementImpl& parent, MicroHost& gesture, GestureHost& owner,
                                           const XA_FV_BufferList& buffers)
    : m_owner(owner),
      m_gesture(gesture),
      m_buffers(buffers),
      m_sampleRate(parent.GetSampleRate()),
      m_jumpPan(parent, gesture),
      m_microAmp(parent, gesture),
      m_fadeIn(MakeFadeIn(DeclickLength(parent.GetSampleRate())))
{}

// Asked for in every call, it changes only with the tempo or the buffer's note value: the rate stays.
[[gnu::always_inline]] inline double XA_FV_MicroProcessor::BufferPeriod(std::uint32_t channel)
{
    const LengthSource source = {.value = m_buffers.GetChannelNoteValue(channel),
                                 .tempoBits = std::bit_cast<std::uint64_t>(double{m_gesture.GetTempo()})};
    if (!m_bPeriodKnown || source != m_periodSource) [[unlikely]]
    {
        m_bPeriodKnown = true;
        m_periodSource = source;
        m_period = ToSamples(source.value);
    }
    return m_period;
}

void XA_FV_MicroProcessor::Process(float* output, std::uint32_t frames, std::uint32_t channel, std::uint32_t offset,
                                   std::span<bool> fades)
{
    FRACTAVO_EXPECT(fades.empty() || fades.size() == frames);
    Channel& state = m_channels[channel];
    if (!state.repeat)
        return;
    if (state.resting)
    {
        std::fill_n(output, frames, 0.0f);
        CatchUp(channel, frames);
        return;
    }
    const RepeatEvent& repeat = *state.repeat;

    // A run that the end of the host's last block cut short goes on from where that block left it, on the side of the
    // write point that it took where it began, as it would had it come whole.
    const double runDone =
        offset == 0 ? std::min<double>(m_gesture.GetSegmentPlace(channel).done, repeat.elapsed) : 0.0;
    const double period = BufferPeriod(channel);
    const double runStart = state.slice.direction == Direction::Forward && runDone == 0.0
                                ? StayOnItsSideOfTheWritePoint(state, channel, offset, period)
                                : std::trunc(ReadPosition(state, repeat.elapsed - runDone));
    const double position = state.slice.direction == Direction::Forward ? runStart + runDone : runStart - runDone;
    const auto wholeDone = static_cast<std::uint32_t>(runDone);
    const bool goesOn = runDone == static_cast<double>(wholeDone);
    m_buffers.ReadInterpolated({output, frames},
                               {.position = goesOn ? runStart : position,
                                .period = period,
                                .direction = state.slice.direction,
                                .intoLastWrite = offset,
                                .done = goesOn ? wholeDone : 0,
                                .segmentLeft = SegmentLeft(channel)},
                               channel);

    const auto played = Truncate<std::uint32_t>(repeat.elapsed);
    FadeEdges({output, frames}, played, Truncate<std::uint32_t>(repeat.length), fades);
    if (state.slice.direction == Direction::Backward)
        FadeAtWritePoint({output, frames}, position, channel, offset, fades);
    if (state.outgoing.left > 0)
        AddOutgoing(output, frames, channel, offset, goesOn ? wholeDone : 0, fades);
    if (state.gestureCounter.IsValid())
        state.gestureCounter = state.gestureCounter.Value() + frames;

    // The gate and the pan both hold their settings for the segment, from one progress that is asked for once.
    const checked_float segmentProgress =
        m_microAmp.Process(output, frames, channel, played, Truncate<std::uint32_t>(repeat.timeUntilDue), offset);
    if (m_jumpPan.IsActive())
        m_jumpPan.Process(output, frames, channel, segmentProgress);
}

// A sample earlier, so that a backward repeat begins on the last sample of its slice. Forwards every run of the repeat
// is read as far back, or its first run and the next would play one sample twice.
double XA_FV_MicroProcessor::ReadPosition(const Channel& state, double elapsed) const
{
    const RepeatEvent& repeat = *state.repeat;
    const double intoSlice = state.slice.direction == Direction::Forward ? elapsed : repeat.length - elapsed;
    return state.slice.start + intoSlice - 1.0;
}

// A forward read that runs level with the capture's write point plays the input as it is now, when it begins at the
// sample being written or behind it, or as it was a bar ago, when it begins ahead. One that begins a few samples ahead
// lies on the write's own place, only rounded apart from it where a bar does not last a whole number of samples; it
// begins on it instead, and plays the input as it is now, as it does at a rate where the two meet exactly.
//
// As the read and the write are rounded, and as the write slips a sample once a bar, such a read could then cross to
// the other side halfway and change bars there. It is nudged back to the side it began on instead, a sample or two.
//
// Answers where the run then begins in the recording, as ReadPosition gives it, whole.
[[gnu::always_inline]] inline double XA_FV_MicroProcessor::StayOnItsSideOfTheWritePoint(Channel& state,
                                                                                        std::uint32_t channel,
                                                                                        std::uint32_t offset,
                                                                                        double period)
{
    const double begins = std::trunc(ReadPosition(state, state.repeat->elapsed));
    const SliceRead read = {.position = begins, .period = period, .intoLastWrite = offset};
    const std::int64_t ahead = m_buffers.GetChannelBuffer(channel).AheadOfWrite(read, channel);
    if (state.side == WriteSide::Unknown)
    {
        state.side = ahead > kRoundedApart ? WriteSide::Ahead : WriteSide::Behind;
        if (state.side != WriteSide::Behind || ahead <= 0)
            return begins;
        state.slice.start -= static_cast<double>(ahead);
        return std::trunc(ReadPosition(state, state.repeat->elapsed));
    }

    std::int64_t nudge = 0;
    if (state.side == WriteSide::Behind && ahead > 0)
        nudge = -ahead;
    else if (state.side == WriteSide::Ahead && ahead <= 0)
        nudge = 1 - ahead;
    // A read that crosses by more was never level with the write, and is left to cross.
    if (nudge == 0 || state.nudged + std::abs(nudge) > kMostNudged)
        return begins;
    state.nudged += std::abs(nudge);
    state.slice.start += static_cast<double>(nudge);
    return std::trunc(ReadPosition(state, state.repeat->elapsed));
}

[[gnu::always_inline]] inline void XA_FV_MicroProcessor::FadeEdges(std::span<float> run, std::uint32_t played,
                                                                   std::uint32_t length, std::span<bool> fades) const
{
    const std::size_t fadeLength = m_fadeIn.size();
    const std::size_t end = played + run.size();
    for (std::size_t x = played; x < std::min(end, fadeLength); ++x)
        run[x - played] *= m_fadeIn[x];
    Mark(fades, 0, std::min(end, fadeLength) - std::min<std::size_t>(played, fadeLength));

    // A repeat that is over before it has faded in is not faded out.
    if (length <= fadeLength)
        return;
    const std::size_t fadeOutStart = length - fadeLength;
    const std::size_t from = std::max<std::size_t>(played, fadeOutStart), to = std::min<std::size_t>(end, length);
    for (std::size_t x = from; x < to; ++x)
        run[x - played] *= 1.0f - m_fadeIn[x - fadeOutStart];
    if (from < to)
        Mark(fades, from - played, to - played);
}

// Behind the write point the buffer holds this bar's input, ahead of it the bar before's; where a backward read runs
// from one into the other, the two seldom meet in level, so the read falls silent there and rises again.
void XA_FV_MicroProcessor::FadeAtWritePoint(std::span<float> run, double position, std::uint32_t channel,
                                            std::uint32_t offset, std::span<bool> fades) const
{
    const XA_FV_Buffer& buffer = m_buffers.GetChannelBuffer(channel);
    const std::int64_t length = buffer.GetLength();
    if (length == 0)
        return;

    // Read-minus-write, taken into -length/2 to length/2, at the run's first sample.
    const auto read = static_cast<std::int64_t>(position);
    const std::int64_t write = buffer.GetWriteStart(channel) + offset;
    std::int64_t apart = ((read - write) % length + length) % length;
    if (apart >= length / 2)
        apart -= length;

    const auto fade = static_cast<std::int64_t>(m_fadeIn.size());
    const auto last = static_cast<std::int64_t>(run.size()) - 1;
    if (apart - 2 * last > kMeetingTo + 2 * fade || apart < kMeetingFrom - 2 * fade)
        return;
    for (std::int64_t i = 0; i <= last; ++i)
    {
        const std::int64_t distance = apart - 2 * i;
        const std::int64_t beyond = distance > kMeetingTo ? distance - kMeetingTo : kMeetingFrom - distance;
        if (beyond < 2 * fade)
        {
            run[static_cast<std::size_t>(i)] *= beyond > 0 ? m_fadeIn[static_cast<std::size_t>(beyond / 2)] : 0.0f;
            Mark(fades, static_cast<std::size_t>(i), static_cast<std::size_t>(i) + 1);
        }
    }
}

// Where a gesture begins its length anew, its next repeat begins at once, and the one that plays would stop in a sample
// before its own fade-out: it goes on under the next while that fades in, and fades out as the next fades in.
void XA_FV_MicroProcessor::FadeOutUnderTheNext(std::uint32_t channel)
{
    Channel& state = m_channels[channel];
    if (!state.repeat || state.resting || state.repeat->elapsed >= state.repeat->length)
        return;
    state.outgoing = {.slice = state.slice,
                      .elapsed = state.repeat->elapsed,
                      .length = state.repeat->length,
                      .left = static_cast<std::uint32_t>(m_fadeIn.size())};
}

// `runDone` samples of the run that it plays under came in earlier calls: it began under that run's start, since it
// begins with a segment, and it is read on from there as the run is.
void XA_FV_MicroProcessor::AddOutgoing(float* output, std::uint32_t frames, std::uint32_t channel, std::uint32_t offset,
                                       std::uint32_t runDone, std::span<bool> fades)
{
    // It ends where its own fade-out ends, if that comes first.
    Outgoing& outgoing = m_channels[channel].outgoing;
    const auto toItsEnd = static_cast<std::uint32_t>(std::max(0.0, outgoing.length - outgoing.elapsed));
    const std::uint32_t count = std::min<std::uint32_t>({frames, outgoing.left, toItsEnd, kMaxChunkFrames});
    const auto placeAt = [&](double elapsed) {
        const double intoSlice = outgoing.slice.direction == Direction::Forward ? elapsed : outgoing.length - elapsed;
        return std::trunc(outgoing.slice.start + intoSlice - 1.0);
    };
    const double position = placeAt(outgoing.elapsed);
    const std::span<float> run(m_outgoing.data(), count);
    m_buffers.ReadInterpolated(run,
                               {.position = runDone > 0 ? placeAt(outgoing.elapsed - runDone) : position,
                                .period = BufferPeriod(channel),
                                .direction = outgoing.slice.direction,
                                .intoLastWrite = offset,
                                .done = runDone,
                                .segmentLeft = SegmentLeft(channel)},
                               channel);
    FadeEdges(run, Truncate<std::uint32_t>(outgoing.elapsed), Truncate<std::uint32_t>(outgoing.length), {});
    if (outgoing.slice.direction == Direction::Backward)
        FadeAtWritePoint(run, position, channel, offset, {});
    Mark(fades, 0, count);

    const std::size_t fadeLength = m_fadeIn.size();
    for (std::uint32_t i = 0; i < count; ++i)
        output[i] += run[i] * (1.0f - m_fadeIn[fadeLength - outgoing.left + i]);
    outgoing.elapsed += count;
    outgoing.left = count < toItsEnd ? outgoing.left - count : 0;
}

void XA_FV_MicroProcessor::NewRepeat(std::uint32_t channel)
{
    Channel& state = m_channels[channel];
    const auto length = static_cast<float>(m_gesture.CurrentRepeatLength(channel));
    state.repeat =
        m_gesture.PushRepeatEvent({.timeUntilDue = state.rounder.Next(length, kShortestRepeat), .channel = channel});
    m_lastRepeatLength = length;
    state.resting = false;
    state.side = WriteSide::Unknown;
    state.nudged = 0;

    // The right channel chooses even when it then follows the left, so that the left jumps as it would unlocked.
    state.slice = m_gesture.ChooseSliceStart(channel);
    if (channel == kRight && m_gesture.JumpsTogether())
        state.slice = m_channels[kLeft].slice;
    RememberForMeter(channel);

    if (m_jumpPan.IsActive())
        m_jumpPan.NextRepeat(channel);
    m_owner.ApplyQueuedGestureParams();
}

void XA_FV_MicroProcessor::Rest(std::uint32_t channel, float samples)
{
    Channel& state = m_channels[channel];
    state.repeat = m_gesture.PushRepeatEvent(
        {.timeUntilDue = std::max(1.0, std::ceil(static_cast<double>(samples))), .channel = channel});
    state.resting = true;
}

void XA_FV_MicroProcessor::RememberForMeter(std::uint32_t channel)
{
    const double barLength = ToSamples(m_buffers.GetChannelNoteValue(channel));
    if (barLength == 0.0)
        return;
    Channel& state = m_channels[channel];
    state.triggered[state.nextTriggered] = {.start = static_cast<float>(state.slice.start / barLength),
                                            .length = static_cast<float>(state.repeat->length / barLength),
                                            .valid = true};
    state.nextTriggered = (state.nextTriggered + 1) % state.triggered.size();
}

checked_float XA_FV_MicroProcessor::GetCountedProgress(std::uint32_t channel) const
{
    const checked_uint counter = m_channels[channel].gestureCounter;
    const auto gestureLength = static_cast<float>(ToSamples(m_gesture.GetGestureLength()));
    if (!counter.IsValid() || gestureLength == 0.0f)
        return {};
    const float progress = std::min(static_cast<float>(counter.Value() + 1) / gestureLength, 1.0f);
    return m_gesture.IsReversed(channel) ? 1.0f - progress : progress;
}

checked_float XA_FV_MicroProcessor::GetLastRepeatLength() const
{
    return m_gesture.IsGesturing(kLeft) ? m_lastRepeatLength : checked_float();
}

void XA_FV_MicroProcessor::TakeTriggeredPositions(std::vector<checked_TriggeredPosition>& positions,
                                                  std::uint32_t channel)
{
    if (positions.size() != kTriggeredPositionCount || channel >= m_channels.size())
        return;
    std::ranges::copy(m_channels[channel].triggered, positions.begin());
    m_channels[channel].triggered.fill({});
}

double XA_FV_MicroProcessor::ToSamples(const NoteValue& value) const
{
    return NoteValueToSamples(value, m_gesture.GetTempo(), m_sampleRate);
}

// From this call's first sample to where its segment ends, unless a message cuts it short.
std::uint32_t XA_FV_MicroProcessor::SegmentLeft(std::uint32_t channel) const
{
    const SegmentPlace place = m_gesture.GetSegmentPlace(channel);
    return place.length > place.done ? place.length - place.done : 0;
}

} // namespace DSP::Fractavo
