#include "DSP/Fractavo/Engine/Playback/XA_FV_MicroProcessor.h"

#include "DSP/Fractavo/Engine/Playback/Crossfade.h"
#include "Util/System/Contract.h"
#include "Vec/WiderVectors.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace DSP::Fractavo
{
namespace
{

constexpr float kShortestRepeat = 10.0f; // samples

// A logarithmic rise from 0 to 1, which lets more of an attack through than a line would. In single precision its
// last gain is 1 less 6e-8, so the last sample of a fade-out keeps that much, 144 dB down: no one hears it.
constexpr float kEMinusOne = 1.7182819f;

std::vector<float> MakeFadeIn(std::uint32_t length)
{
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
// How far the margin around the meeting reaches past where the two can meet, in read-minus-write distance.
constexpr std::int64_t kMeetingMargin = 2;

// Samples by which a read that begins ahead of the capture's write point may lie on the write's own place, rounded: the
// few that the lengths and the lines of a gesture, each rounded to a sample, may come apart from where the bar puts it.
constexpr std::int64_t kRoundedApart = 8;

// Samples from the recording's start within which a read's place in the ring is kept from segment to segment: far
// within a double's exact whole numbers, where the division that places it errs by less than a millionth of a sample
// wherever the period is more than about half the ring's length, as it is wherever a read that has moved is kept.
constexpr double kFarthestClear = 1u << 30;

// Samples, in all, by which a repeat may be moved to keep it on its side of the write point, besides those by which the
// host's moves of the song position moved the write.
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
[[gnu::always_inline]] inline double XA_FV_MicroProcessor::BufferPeriod(const XA_FV_Buffer& buffer)
{
    const NoteValue& value = buffer.GetNoteValue();
    if (!m_bPeriodKnown || value != m_periodValue) [[unlikely]]
    {
        m_bPeriodKnown = true;
        m_periodValue = value;
        m_period = ToSamples(value);
    }
    return m_period;
}

// Built for wider vectors too, though few of its loops gain: there the read position is truncated by one instruction
// rather than by the ten that a processor without them needs, in every call.
FRACTAVO_WIDER_VECTORS void XA_FV_MicroProcessor::Process(float* output, std::uint32_t frames, std::uint32_t channel,
                                                          std::uint32_t offset, bool* fadeFlags)
{
    const std::span<bool> fades = fadeFlags != nullptr ? std::span(fadeFlags, frames) : std::span<bool>();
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
    const XA_FV_Buffer& buffer = m_buffers.GetChannelBuffer(channel);
    const SegmentPlace segment = m_gesture.GetSegmentPlace(channel);

    // A run that the end of the host's last block cut short goes on from where that block left it, on the side of the
    // write point that it took where it began, as it would had it come whole.
    const double runDone = offset == 0 ? std::min<double>(segment.done, repeat.elapsed) : 0.0;
    const double period = BufferPeriod(buffer);
    const double runStart = state.slice.direction == Direction::Forward && runDone == 0.0
                                ? StayOnItsSideOfTheWritePoint(state, buffer, channel, offset, period)
                                : std::trunc(ReadPosition(state, repeat.elapsed - runDone));
    const double position = state.slice.direction == Direction::Forward ? runStart + runDone : runStart - runDone;
    const auto wholeDone = static_cast<std::uint32_t>(runDone);
    const bool goesOn = runDone == static_cast<double>(wholeDone);
    buffer.ReadInterpolated({output, frames},
                            {.position = goesOn ? runStart : position,
                             .period = period,
                             .direction = state.slice.direction,
                             .intoLastWrite = offset,
                             .done = goesOn ? wholeDone : 0,
                             .segmentLeft = SegmentLeft(segment)},
                            channel);

    const auto played = Truncate<std::uint32_t>(repeat.elapsed);
    FadeEdges({output, frames}, played, Truncate<std::uint32_t>(repeat.length), fades);
    if (state.slice.direction == Direction::Backward)
        FadeAtWritePoint({output, frames}, position, channel, offset, fades, &state);
    // The gate and the pan both hold their settings for the segment, from one progress that is asked for once.
    const checked_float segmentProgress =
        m_microAmp.Process(output, frames, channel, played, Truncate<std::uint32_t>(repeat.timeUntilDue), offset);
    if (state.outgoing.left > 0)
        AddOutgoing(output, frames, channel, offset, goesOn ? wholeDone : 0, segmentProgress, fades);
    if (state.gestureCounter.IsValid())
        state.gestureCounter = state.gestureCounter.Value() + frames;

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
// Where the host moved its song position by a part of a sample or a few, the write moved on or back by whole places,
// as often as the host did so in the repeat; the read follows those moves as FollowTheWrite says, and only what they do
// not account for counts towards the sample or two.
//
// Answers where the run then begins in the recording, as ReadPosition gives it, whole.
[[gnu::always_inline]] inline double
XA_FV_MicroProcessor::StayOnItsSideOfTheWritePoint(Channel& state, const XA_FV_Buffer& buffer, std::uint32_t channel,
                                                   std::uint32_t offset, double period)
{
    const double begins = std::trunc(ReadPosition(state, state.repeat->elapsed));
    const std::int64_t writeShift = buffer.GetWriteShift(channel);
    const std::int64_t writeMoved = writeShift - std::exchange(state.writeShift, writeShift);
    const std::int64_t written = buffer.GetWriteStart(channel) + offset;
    const std::int64_t length = buffer.GetLength();
    // Mostly the read runs well clear of the write, and would be left where it is.
    if (state.side != WriteSide::Unknown && writeMoved == 0 &&
        StaysClear(state.clearance, state.side, begins, written, period, length))
        return begins;

    const SliceRead read = {.position = begins, .period = period, .intoLastWrite = offset};
    const std::int64_t ahead = buffer.AheadOfWrite(read, channel);
    state.clearance = ClearanceOf(ahead, begins, written, period, length);
    if (state.side == WriteSide::Unknown)
    {
        // The repeats are counted in samples from the gesture's start, and the bar's places from the song position;
        // where the host moved it back since the start, a repeat that the bar puts on the write's place begins as far
        // ahead of it, up to a declick.
        const auto declick = static_cast<std::int64_t>(m_fadeIn.size());
        const std::int64_t movedBack = std::clamp(state.startShift - writeShift, std::int64_t{0}, declick);
        state.side = ahead > kRoundedApart + movedBack ? WriteSide::Ahead : WriteSide::Behind;
        if (state.side != WriteSide::Behind || ahead <= 0)
            return begins;
        state.slice.start -= static_cast<double>(ahead);
        return std::trunc(ReadPosition(state, state.repeat->elapsed));
    }

    const std::int64_t followed = writeMoved == 0 ? 0 : FollowTheWrite(state.side, ahead, writeMoved, buffer);
    const std::int64_t aheadThen = ahead + followed;
    // Back for a read that still came ahead of the write, on for one that still came behind it.
    std::int64_t nudge = 0;
    if (state.side == WriteSide::Behind && aheadThen > 0)
        nudge = -aheadThen;
    else if (state.side == WriteSide::Ahead && aheadThen <= 0)
        nudge = 1 - aheadThen;
    // A read that crosses by more was never level with the write, and is left to cross.
    if (state.nudged + std::abs(nudge) > kMostNudged)
        nudge = 0;
    state.nudged += std::abs(nudge);
    if (followed + nudge == 0)
        return begins;
    state.slice.start += static_cast<double>(followed + nudge);
    return std::trunc(ReadPosition(state, state.repeat->elapsed));
}

// Whether a read that begins at `begins`, with the write at `written`, surely lies as far on the write's `side` as
// keeps it there (for a read behind the write, at it or behind it; for one ahead, ahead by a sample or more), from
// where it lay from the write when that was last worked out, with no move of the write between: then the exact check
// would leave it as it is. Ahead of the write it is the whole places between the two, around the ring: over the
// read's `moved` samples, its place in the ring moves by `moved` × length / period, and is rounded to a sample. Where
// the period is the length, that is `moved` itself, exactly. Otherwise it comes less than a sample apart from `moved`
// where the period comes within a sample of the length over them, and with the rounding at either end it lies within
// kRoundedDrift places of where `moved` alone would put it. Where all those places lie on the side and inside the
// half-turn either way that AheadOfWrite answers in, the exact answer lies there too.
[[gnu::always_inline]] inline bool XA_FV_MicroProcessor::StaysClear(const Clearance& clearance, WriteSide side,
                                                                    double begins, std::int64_t written, double period,
                                                                    std::int64_t length)
{
    const double moved = begins - clearance.begins;
    if (length != clearance.length || period != clearance.period || !(std::abs(begins) < kFarthestClear) ||
        !(moved >= 0.0) || !(moved * clearance.drift < period))
        return false;
    const std::int64_t near = clearance.base + static_cast<std::int64_t>(moved) - written;
    const std::int64_t slack = clearance.slack;
    if (side == WriteSide::Behind)
        return near + slack <= 0 && near - slack >= length / 2 - length;
    return near - slack >= 1 && near + slack <= length / 2 - 1;
}

[[gnu::always_inline]] inline XA_FV_MicroProcessor::Clearance
XA_FV_MicroProcessor::ClearanceOf(std::int64_t ahead, double begins, std::int64_t written, double period,
                                  std::int64_t length)
{
    constexpr std::int64_t kRoundedDrift = 2;
    if (!(std::abs(begins) < kFarthestClear))
        return {};
    return {.begins = begins,
            .base = ahead + written,
            .period = period,
            .drift = std::abs(period - static_cast<double>(length)),
            .slack = period == static_cast<double>(length) ? 0 : kRoundedDrift,
            .length = length};
}

// Where the write went back, the recording behind it turned into later input over a declick (XA_FV_Buffer::StepBack);
// a read that runs there goes back with it as far as it turned, and so hears the input on as it came; one that had come
// ahead of the write already stays as it is. Where the write went on past a read that plays the bar before, the read
// goes on with it just as far as keeps it ahead: what the write passed over is now this bar's. `ahead` is where the
// read lies now, after the write's moves by `writeMoved` places.
[[gnu::noinline]] std::int64_t XA_FV_MicroProcessor::FollowTheWrite(WriteSide side, std::int64_t ahead,
                                                                    std::int64_t writeMoved, const XA_FV_Buffer& buffer)
{
    if (side == WriteSide::Behind && writeMoved < 0)
    {
        const std::int64_t behind = -writeMoved - ahead;
        return behind < 0 ? 0 : -buffer.FollowBack(-writeMoved, behind);
    }
    // Only a read that the write passed now lies at it or behind it by less than the write moved.
    if (side == WriteSide::Ahead && writeMoved > 0 && ahead <= 0 && ahead > -writeMoved)
        return 1 - ahead;
    return 0;
}

[[gnu::always_inline]] inline void XA_FV_MicroProcessor::FadeEdges(std::span<float> run, std::uint32_t played,
                                                                   std::uint32_t length, std::span<bool> fades) const
{
    const std::size_t fadeLength = m_fadeIn.size();
    const std::size_t end = played + run.size();
    // Most runs lie between the two fades, and have nothing to do here.
    if (played >= fadeLength && end + fadeLength <= length)
        return;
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
//
// The host's moves of the song position shift the write by a few places at once, where the read closes on it by two a
// sample; taken at once, the fade would jump by half as many of its samples. `state`, where given, takes the shift up
// over the samples that follow instead, at a quarter again of the fade's pace, but never so slowly where the meeting is
// still to come that the read would fall silent later, or rise sooner, than the margin around the meeting allows.
void XA_FV_MicroProcessor::FadeAtWritePoint(std::span<float> run, double position, std::uint32_t channel,
                                            std::uint32_t offset, std::span<bool> fades, Channel* state) const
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

    double lag = 0.0;
    if (state != nullptr)
    {
        const std::int64_t shift = buffer.GetWriteShift(channel);
        lag = state->meetingLag + static_cast<double>(shift - std::exchange(state->meetingShift, shift));
        if (apart >= kMeetingFrom)
            lag = std::clamp(lag, static_cast<double>(-kMeetingMargin), static_cast<double>(kMeetingMargin));
        state->meetingLag = TakeUpLag(lag, static_cast<double>(run.size()));
    }

    const auto fade = static_cast<std::int64_t>(m_fadeIn.size());
    const auto last = static_cast<std::int64_t>(run.size()) - 1;
    if (apart - 2 * last > kMeetingTo + 2 * fade || apart < kMeetingFrom - 2 * fade)
        return;
    for (std::int64_t i = 0; i <= last; ++i)
    {
        const std::int64_t distance = apart - 2 * i;
        const bool ahead = distance > kMeetingTo;
        const std::int64_t beyond = ahead ? distance - kMeetingTo : kMeetingFrom - distance;
        if (beyond >= 2 * fade)
            continue;
        Mark(fades, static_cast<std::size_t>(i), static_cast<std::size_t>(i) + 1);
        const std::int64_t step = beyond / 2; // the fade moves one step for every two places the two close in
        const double lagged = TakeUpLag(lag, static_cast<double>(i));
        if (lagged == 0.0)
        {
            run[static_cast<std::size_t>(i)] *= beyond > 0 ? m_fadeIn[static_cast<std::size_t>(step)] : 0.0f;
            continue;
        }
        // Lagging, a fade ahead of the meeting stands as far further off as the write came nearer, one after it
        // nearer.
        const double at = static_cast<double>(step) + 0.5 * (ahead ? lagged : -lagged);
        run[static_cast<std::size_t>(i)] *= beyond > 0 ? FadeInAt(at) : 0.0f;
    }
}

// What is left of a lag after `samples`, taken up by half a place a sample.
double XA_FV_MicroProcessor::TakeUpLag(double lag, double samples)
{
    constexpr double kTakenUp = 0.5;
    const double taken = kTakenUp * samples;
    return lag > 0.0 ? std::max(0.0, lag - taken) : std::min(0.0, lag + taken);
}

// The fade-in's gain between two of its samples, worked out as MakeFadeIn does: the same at each sample.
float XA_FV_MicroProcessor::FadeInAt(double x) const
{
    const auto length = static_cast<float>(m_fadeIn.size());
    if (!(x > 0.0) || length < 2.0f)
        return 0.0f;
    if (x >= static_cast<double>(m_fadeIn.size() - 1))
        return m_fadeIn.back();
    return std::log(1.0f + kEMinusOne * static_cast<float>(x) / (length - 1.0f));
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
                                       std::uint32_t runDone, checked_float segmentProgress, std::span<bool> fades)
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
    const XA_FV_Buffer& buffer = m_buffers.GetChannelBuffer(channel);
    buffer.ReadInterpolated(run,
                            {.position = runDone > 0 ? placeAt(outgoing.elapsed - runDone) : position,
                             .period = BufferPeriod(buffer),
                             .direction = outgoing.slice.direction,
                             .intoLastWrite = offset,
                             .done = runDone,
                             .segmentLeft = SegmentLeft(m_gesture.GetSegmentPlace(channel))},
                            channel);
    FadeEdges(run, Truncate<std::uint32_t>(outgoing.elapsed), Truncate<std::uint32_t>(outgoing.length), {});
    if (outgoing.slice.direction == Direction::Backward)
        FadeAtWritePoint(run, position, channel, offset, {});
    // Its gate is that of its own place: under the next repeat's, a gate that was closing would open again.
    m_microAmp.ProcessOutgoing(run.data(), count, Truncate<std::uint32_t>(outgoing.elapsed), toItsEnd, segmentProgress);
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
    state.meetingLag = 0.0;
    state.meetingShift = m_buffers.GetChannelBuffer(channel).GetWriteShift(channel);

    // The right channel draws even when it then follows the left, so that the left jumps as it would unlocked.
    if (channel == kRight && m_gesture.JumpsTogether())
    {
        m_gesture.PassOverSliceStart(channel);
        state.slice = m_channels[kLeft].slice;
    }
    else
    {
        state.slice = m_gesture.ChooseSliceStart(channel);
    }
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
std::uint32_t XA_FV_MicroProcessor::SegmentLeft(const SegmentPlace& place)
{
    return place.length > place.done ? place.length - place.done : 0;
}

} // namespace DSP::Fractavo
