/*
 * Turns a delay's parameters into the settings of two delay lines, one per side, which do the
 * delaying themselves. Note lengths go from m_times through TimeIndexToNoteValue and the tempo to
 * milliseconds; feedback and balance go over as per cent. The hooks OnTimeChanged and
 * OnSweepChanged push these values to the lines when a parameter changes. The tempo is read only
 * in OnTimeChanged, so OnReset and ResetChannel run it again on the stored times before they reset
 * a line.
 */
#include "DSP/Fractavo/Effects/XA_FV_Delay.h"

#include <utility>

namespace DSP::Fractavo
{

namespace
{

constexpr float kMaxDelayMs = 2666.6667f; // a half note at 45 beats per minute
// Keeps a line's delay above 0 when a note length comes to zero samples.
constexpr float kEmptyDelayMs = 1.0f;
constexpr float kMsPerSecond = 1000.0f;

constexpr std::array<const char*, DelayTime::Count> kTimeNames = {
    "1/2",    "1/4 D",   "1/4",     "1/4 T",  "1/8 D",   "1/8",      "1/8 T",   "1/16 D",  "1/16",    "1/16 T",
    "1/32 D", "1/32",    "1/32 T",  "1/64 D", "1/64",    "1/64 T",   "1/128 D", "1/128",   "1/128 T", "1/256 D",
    "1/256",  "1/256 T", "1/512 D", "1/512",  "1/512 T", "1/1024 D", "1/1024",  "1/1024 T"};

// The sweeps here hold fractions, and the lines take per cent: a start of 0.3 is sent as 30. Alpha
// bends the curve and has no such unit, so it goes over unscaled. `startIndex` must be where one
// of the line's own sweeps begins, with its parameters in the order of SweepParam.
void SetInPerCent(Element& line, std::uint32_t startIndex, const Sweep& fractions)
{
    constexpr float kHundred = 100.0f;
    line.SetFloatParam(ParamSide::Audio, startIndex + SweepParam::Start, fractions.start * kHundred);
    line.SetFloatParam(ParamSide::Audio, startIndex + SweepParam::End, fractions.end * kHundred);
    line.SetFloatParam(ParamSide::Audio, startIndex + SweepParam::Alpha, fractions.alpha);
}

} // namespace

// The band-pass follows a progress of its own, while both lines follow `progress`. The lines are
// handed the same band-pass and differ in their channel number, 0 or 1.
XA_FV_Delay::XA_FV_Delay(const ElementImpl& parent, ProgressMaster& progress, ProgressMaster& bandpassProgress)
    : Effect(parent, "Delay"),
      m_progress(progress),
      m_bandpass(parent, bandpassProgress),
      m_left(parent, m_bandpass, 0, progress, kMaxDelayMs),
      m_right(parent, m_bandpass, 1, progress, kMaxDelayMs)
{
    AddChild(m_left);
    AddChild(m_right);

    using namespace DelayParam;
    SetNumParams(this, FloatCount, BoolCount, UIntCount);
    AddTimeParams();
    AddSweepParams();
    AddSwitch(Active, "Delay Active");
    AddSwitch(LeftRightLock, "Lock", Default::On);
    AddSwitch(LeftTimeLock, "Left Start/End Lock");
    AddSwitch(RightTimeLock, "Right Start/End Lock");
    AddSwitch(FeedbackLock, "Feedback Start/End Lock");
    AddSwitch(BalanceLock, "Wet/Dry Start/End Lock");
    ApplyParams();
}

void XA_FV_Delay::AddTimeParams()
{
    // The second name is a slip, but presets rely on it.
    constexpr std::array<const char*, DelayParam::UIntCount> kNames = {"Delay Left Start", "Delay End Start",
                                                                       "Delay Right Start", "Delay Right End"};
    for (std::uint32_t index = 0; index < DelayParam::UIntCount; ++index)
    {
        // The parameter's index is also its place in m_times, which OnReset and UpdateTimes rely
        // on. Clamping keeps the value below DelayTime::Count, a bound that TimeIndexToNoteValue
        // does not check.
        AddUIntParam({.index = index,
                      .name = kNames[index],
                      .range = {0, DelayTime::Count - 1},
                      .defaultValue = DelayTime::Eighth,
                      .member = &m_times[index],
                      .clamp = Clamp::Yes,
                      .valueNames = kTimeNames,
                      .afterChange = &XA_FV_Delay::OnTimeChanged});
    }
}

void XA_FV_Delay::AddSweepParams()
{
    using namespace DelayParam;
    constexpr auto kHook = &XA_FV_Delay::OnSweepChanged;
    AddFloatParam({.index = LeftTimeAlpha,
                   .name = "Left Time Alpha",
                   .range = kAlphaRange,
                   .member = &m_leftTimeAlpha,
                   .afterChange = kHook});
    AddFloatParam({.index = RightTimeAlpha,
                   .name = "Right Time Alpha",
                   .range = kAlphaRange,
                   .member = &m_rightTimeAlpha,
                   .afterChange = kHook});
    AddSweep(m_feedback,
             {.startIndex = LeftFeedbackStart,
              .names = {"Left Feedback Start", "Left Feedback End", "Left Feedback Alpha"},
              .start = 0.5f,
              .end = 0.85f},
             kHook);
    AddSweep(m_rightFeedback, {.startIndex = RightFeedbackStart,
                               .names = {"Right Feedback Start", "Right Feedback End", "Right Feedback Alpha"},
                               .start = 0.5f,
                               .end = 0.85f});
    AddSweep(m_balance,
             {.startIndex = LeftBalanceStart,
              .names = {"Left Balance Start", "Left Balance End", "Left Balance Alpha"},
              .start = 0.3f,
              .end = 0.5f},
             kHook);
    AddSweep(m_rightBalance, {.startIndex = RightBalanceStart,
                              .names = {"Right Balance Start", "Right Balance End", "Right Balance Alpha"},
                              .start = 0.3f,
                              .end = 0.5f});
}

NoteValue XA_FV_Delay::TimeIndexToNoteValue(std::uint32_t time)
{
    // The half note has no dotted or triplet form in the list, so it stands outside the groups of
    // three that follow. Without this return, the unsigned subtraction below would wrap around for
    // it.
    if (time == DelayTime::Half)
        return {NoteValue::Half, NoteValue::Plain};

    constexpr std::array kModifiers = {NoteValue::Dotted, NoteValue::Plain, NoteValue::Triplet};
    // For "1/8", time is 5 and steps is 4: 4 / 3 = 1 picks the note length one after the quarter,
    // and 4 % 3 = 1 picks Plain. The order of kModifiers must therefore match that of kTimeNames.
    const std::uint32_t steps = time - DelayTime::QuarterDotted;
    return {NoteValue::Quarter + steps / NoteValue::ModifierCount, kModifiers[steps % NoteValue::ModifierCount]};
}

std::uint32_t XA_FV_Delay::NoteValueToTimeIndex(const NoteValue& value)
{
    for (std::uint32_t time = 0; time < DelayTime::Count; ++time)
    {
        if (TimeIndexToNoteValue(time) == value)
            return time;
    }
    // A value that the list does not hold, such as a dotted half, becomes the plain half.
    return DelayTime::Half;
}

void XA_FV_Delay::OnReset()
{
    for (std::uint32_t index = 0; index < DelayParam::UIntCount; ++index)
        OnTimeChanged(index, m_times[index]);
    m_left.Reset();
    m_right.Reset();
}

void XA_FV_Delay::ResetChannel(std::uint32_t channel)
{
    UpdateTimes(channel);
    LineOf(channel).Reset();
}

void XA_FV_Delay::UpdateTimes(std::uint32_t channel)
{
    // Every channel but 0 takes the right side's times.
    const auto [start, end] = channel == 0 ? std::pair{DelayParam::LeftTimeStart, DelayParam::LeftTimeEnd}
                                           : std::pair{DelayParam::RightTimeStart, DelayParam::RightTimeEnd};
    OnTimeChanged(start, m_times[start]);
    OnTimeChanged(end, m_times[end]);
}

void XA_FV_Delay::OnTimeChanged(std::uint32_t index, std::uint32_t time)
{
    const auto samples =
        static_cast<float>(NoteValueToSamples(TimeIndexToNoteValue(time), m_progress.GetTempo(), GetSampleRate()));
    // A plain eighth at 120 beats per minute is 12000 samples at 48 kHz, which gives 250 ms.
    const float milliseconds = samples == 0.0f ? kEmptyDelayMs : samples / GetSampleRate() * kMsPerSecond;

    // The index alone decides which line is set and which end of its sweep, so a caller must pass
    // the index that the time is stored under.
    const bool isLeft = index == DelayParam::LeftTimeStart || index == DelayParam::LeftTimeEnd;
    const bool isStart = index == DelayParam::LeftTimeStart || index == DelayParam::RightTimeStart;
    GoodDelay::Delay& line = isLeft ? m_left : m_right;
    line.SetFloatParam(ParamSide::Audio, isStart ? DelayLineParam::DelayStart : DelayLineParam::DelayEnd, milliseconds);
}

void XA_FV_Delay::OnSweepChanged(std::uint32_t, float)
{
    // The hook's arguments go unused: whichever setting changed, all of these are sent again, so
    // one hook serves several parameters. The time alphas go to their own side's line.
    m_left.SetFloatParam(ParamSide::Audio, DelayLineParam::DelayAlpha, m_leftTimeAlpha);
    m_right.SetFloatParam(ParamSide::Audio, DelayLineParam::DelayAlpha, m_rightTimeAlpha);
    for (GoodDelay::Delay* line : {&m_left, &m_right})
    {
        SetInPerCent(*line, DelayLineParam::FeedbackStart, m_feedback);
        SetInPerCent(*line, DelayLineParam::MixStart, m_balance);
    }
}

} // namespace DSP::Fractavo
