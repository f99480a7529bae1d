#include "DSP/Fractavo/Engine/Playback/XA_FV_GestureProcessor.h"

#include "DSP/Fractavo/Gesture/NoteValueChoices.h"

#include <cstring>

namespace DSP::Fractavo
{
namespace
{

constexpr std::array<const char*, ReleaseMode::Count> kReleaseModeNames = {"On Grid", "Full Gesture", "Latch",
                                                                           "Instant", "Stick"};
constexpr std::array<const char*, StepMode::Count> kStepModeNames = {"Free", "Closest", "Walk",
                                                                     "Skip", "Stagger", "Random"};

constexpr double kSmallestTempoChange = 0.0001;
constexpr int kMaxRepeatsPerSegment = 151;

// In samples, for lengths that come out as 0.
constexpr double kFallbackStepTime = 256.0;
constexpr double kFallbackFreeLength = 1024.0;

// A step that falls exactly between two lengths takes the one that the gesture is heading for.
constexpr double kClosestLookAhead = 0.01;

// Below any curve, so that the walk's first move is forwards.
constexpr double kBelowCurve = -1.0;

bool RunsOnAfterRelease(std::uint32_t releaseMode)
{
    return releaseMode == ReleaseMode::Latch || releaseMode == ReleaseMode::Stick;
}

// Eight flags at a time: a search flag by flag would cost more than the fades it saves.
bool AnySet(const std::array<bool, kMaxChunkFrames>& flags)
{
    static_assert(kMaxChunkFrames % sizeof(std::uint64_t) == 0);
    std::uint64_t any = 0;
    for (std::size_t i = 0; i < flags.size(); i += sizeof(std::uint64_t))
    {
        std::uint64_t eight = 0;
        std::memcpy(&eight, &flags[i], sizeof(eight));
        any |= eight;
    }
    return any != 0;
}

} // namespace

XA_FV_GestureProcessor::XA_FV_GestureProcessor(const ElementImpl& parent, GestureHost& owner,
                                               const XA_FV_BufferList& buffers)
    : Effect(parent, "GestureProcessor"),
      m_owner(owner),
      m_buffers(buffers),
      m_channels{Channel(GetSampleRate()), Channel(GetSampleRate())},
      m_lengths(GetSampleRate()),
      m_microProcessor(parent, *this, owner, buffers),
      m_sweepProgress(*this, DeclickLength(GetSampleRate())),
      m_ampEnvelope(parent, m_sweepProgress),
      m_crusher(parent, m_sweepProgress),
      m_lofi(parent, m_sweepProgress),
      m_lowpass(parent, m_sweepProgress),
      m_highpass(parent, m_sweepProgress),
      m_position(parent, *this)
{
    m_carriedGains.fill(1.0f);
    AddParams();
}

void XA_FV_GestureProcessor::AddParams()
{
    SetNumParams(this, GestureParam::FloatCount, GestureParam::BoolCount, GestureParam::UIntCount);
    AddFloatParam({.index = GestureParam::StepTimeAlpha,
                   .name = "Step Time Alpha",
                   .range = kAlphaRange,
                   .member = &m_stepTimeAlpha});
    AddFloatParam({.index = GestureParam::ZevizevLengthAlpha,
                   .name = "Zevizev Length Alpha",
                   .range = kAlphaRange,
                   .member = &m_lengthAlpha});

    AddSwitch(GestureParam::ZevizevActive, "Zevizev Active", Default::On);
    AddSwitch(GestureParam::StepActive, "Step Active");
    AddSwitch(GestureParam::DryActive, "Dry Active", Default::Off, &XA_FV_GestureProcessor::OnDryActiveChanged);
    AddSwitch(GestureParam::Palindrome, "Palindrome", Default::On, &XA_FV_GestureProcessor::OnPalindromeChanged);
    AddSwitch(GestureParam::StepTimeLock, "Step Time Start/End Lock");
    AddSwitch(GestureParam::ZevizevLengthLock, "Zevizev Length Start/End Lock");

    const auto addChoice = [this](std::uint32_t index, const char* name, std::span<const char* const> valueNames,
                                  std::uint32_t defaultValue) {
        AddUIntParam({.index = index,
                      .name = name,
                      .range = {0, static_cast<std::uint32_t>(valueNames.size() - 1)},
                      .defaultValue = defaultValue,
                      .member = &m_choices[index],
                      .clamp = Clamp::Yes,
                      .valueNames = valueNames});
    };
    addChoice(GestureParam::StepTimeStart, "Step Time Start", kStepTimeNames, StepTime::Eighth);
    addChoice(GestureParam::StepTimeEnd, "Step Time End", kStepTimeNames, StepTime::Eighth);
    addChoice(GestureParam::GestureLength, "Gesture Length", kGestureLengthNames, GestureLength::OneBar);
    addChoice(GestureParam::ReleaseMode, "Release Mode", kReleaseModeNames, ReleaseMode::OnGrid);
    addChoice(GestureParam::Grid, "Grid", kGridNames, Grid::Eighth);
    addChoice(GestureParam::StepMode, "Step Mode", kStepModeNames, StepMode::Walk);
}

void XA_FV_GestureProcessor::OnDryActiveChanged(std::uint32_t, bool active)
{
    m_owner.GetDry().SetBoolParam(ParamSide::Audio, DryParam::Active, active);
}

void XA_FV_GestureProcessor::OnPalindromeChanged(std::uint32_t, bool palindrome)
{
    ForgetCallProgress();
    for (Channel& channel : m_channels)
        channel.backward &= palindrome;
}

void XA_FV_GestureProcessor::Process(float* buffer, std::uint32_t frames, std::uint32_t channel)
{
    if (!FRACTAVO_HOLDS(frames <= kMaxChunkFrames) || frames == 0)
        return;
    CallProgress& call = m_callProgress[channel];
    call.inCall = true;
    call.segmentKnown = call.atOffsetKnown = false;
    // Mostly nothing fades: the flags are cleared only after a call that set some.
    if (std::exchange(m_bFadesMarked, false))
        m_fades.fill(false);
    if (std::exchange(m_bCarriesGains, false))
        m_carriedGains.fill(1.0f);
    const bool repeats = IsOn(GestureParam::ZevizevActive);
    if (repeats)
    {
        RenderRepeats(buffer, frames, channel);
        m_bFadesMarked = AnySet(m_fades);
        if (m_bBlockDc)
            m_channels[channel].dcBlocker.Process(buffer, frames);
    }
    if (!repeats || m_channels[channel].caughtUp)
        FadeInFromRest(buffer, frames, channel);
    RunEffects(buffer, frames, channel);
}

// The effects start from rest where a gesture starts. A repeat rises from silence into them; the live input, where
// there are no repeats, or a first repeat that a late start joins in its middle, would strike them as a step, and a
// filter would ring with it. What the effects make of it then carries the fade-in already: faded again in the mix, it
// would rise as the square of the crossfade, dipping halfway and twice as steep at the end.
// Only the fade-in comes before the effects, never a fade-out that meets it: that would still turn the share down
// after the fade-in ends, and the filters would then be struck by the step from the turned-down share back to the
// whole path. The mix turns it down after them, as it does every other fade-out.
void XA_FV_GestureProcessor::FadeInFromRest(float* buffer, std::uint32_t frames, std::uint32_t channel)
{
    const Crossfade& crossfade = m_channels[channel].crossfade;
    for (std::uint32_t i = 0; i < frames && crossfade.IsFadingIn(); ++i)
    {
        const float fadeIn = crossfade.FadeInAt(i);
        if (fadeIn >= 1.0f)
            continue;
        buffer[i] *= fadeIn;
        m_carriedGains[i] = fadeIn;
        m_fades[i] = true;
        m_bFadesMarked = m_bCarriesGains = true;
    }
}

void XA_FV_GestureProcessor::RenderRepeats(float* buffer, std::uint32_t frames, std::uint32_t channel)
{
    RepeatTimer& timer = m_channels[channel].repeatTimer;
    std::uint32_t offset = 0;
    const auto render = [&](std::uint32_t run) {
        if (run == 0)
            return;
        m_microProcessor.Process(buffer, run, channel, offset, m_fades.data() + offset);
        offset += run;
        timer.Advance(run);
        buffer += run;
        frames -= run;
    };

    for (int repeats = 0; repeats < kMaxRepeatsPerSegment; ++repeats)
    {
        const RepeatEvent* boundary = timer.NextDue(frames);
        if (!boundary)
            break;
        render(Truncate<std::uint32_t>(boundary->timeUntilDue));
        if (const checked_float untilEvent = PastItsLine(channel, offset); untilEvent.IsValid())
            m_microProcessor.Rest(channel, untilEvent.Value());
        else
            m_microProcessor.NewRepeat(channel);
    }
    render(frames);
}

void XA_FV_GestureProcessor::RunEffects(float* buffer, std::uint32_t frames, std::uint32_t channel)
{
    const auto run = [&](auto& effect) {
        if (effect.IsActive())
            effect.Process(buffer, frames, channel);
    };
    // The lo-fi and the crusher hold their settings for the segment, from one progress that is asked for once.
    if (m_lofi.IsActive() || m_crusher.IsActive())
        RunHolds(buffer, frames, channel, m_sweepProgress.GetSegmentProgress(channel));
    run(m_ampEnvelope);
    run(m_lowpass);
    run(m_highpass);
}

void XA_FV_GestureProcessor::RunHolds(float* buffer, std::uint32_t frames, std::uint32_t channel,
                                      checked_float segmentProgress)
{
    // Where the repeats or the input fade, the lo-fi follows them: its hold would make steps of the fade.
    if (m_lofi.IsActive())
        m_lofi.Process(buffer, frames, channel,
                       m_bFadesMarked ? std::span<const bool>(m_fades).first(frames) : std::span<const bool>(),
                       segmentProgress);
    if (m_crusher.IsActive())
        m_crusher.Process(buffer, frames, channel, segmentProgress);
}

void XA_FV_GestureProcessor::NoteEvent(const NoteMessage& message, const KeySettings& key)
{
    const ChangingProgress changing(*this);
    if (message.on)
        OnKeyDown(message.note, key);
    else if (message.note == m_currentNote)
        OnKeyUp(key);
}

void XA_FV_GestureProcessor::OnKeyDown(std::uint32_t note, const KeySettings& key)
{
    if (IsGesturing(kLeft) && note == m_currentNote && RunsOnAfterRelease(key.releaseMode))
    {
        ScheduleStop(key.grid);
    }
    else
    {
        SetStopAtLengthEnd(false);
        ScheduleStart(note, key.grid);
    }
    m_currentNote = note;
    m_bNoteHeld = true;
}

void XA_FV_GestureProcessor::OnKeyUp(const KeySettings& key)
{
    if (key.releaseMode == ReleaseMode::OnGrid)
        ScheduleStop(key.grid);
    else if (key.releaseMode == ReleaseMode::Instant)
        ScheduleStop({});
    else
        SetStopAtLengthEnd(key.releaseMode == ReleaseMode::FullGesture);
    m_bNoteHeld = false;
}

void XA_FV_GestureProcessor::SetStopAtLengthEnd(bool stop)
{
    for (Channel& channel : m_channels)
        channel.stopAtLengthEnd = stop;
}

void XA_FV_GestureProcessor::ScheduleStart(std::uint32_t note, std::uint32_t grid)
{
    ScheduleOnAllChannels({.timing = GestureEvent::Timing::OnGrid,
                           .noteValue = GridToNoteValue(grid),
                           .action = GestureEvent::Action::Start,
                           .slot = note});
}

void XA_FV_GestureProcessor::ScheduleStop(checked_uint grid)
{
    ScheduleOnAllChannels({.timing = grid.IsValid() ? GestureEvent::Timing::OnGrid : GestureEvent::Timing::InSamples,
                           .noteValue = GridToNoteValue(grid.Value()),
                           .timeUntilDue = static_cast<double>(DeclickLength(GetSampleRate())),
                           .action = GestureEvent::Action::Stop,
                           .slot = m_currentNote});
}

void XA_FV_GestureProcessor::ScheduleOnAllChannels(GestureEvent event)
{
    for (event.channel = 0; event.channel < ChannelsInUse().size(); ++event.channel)
    {
        event.leastNotice = IsGesturing(event.channel) ? NoticeToFadeOut(event.channel) : 0.0;
        const GestureEvent* queued = m_owner.ScheduleEvent(event);
        if (queued && event.action == GestureEvent::Action::Stop && event.timing == GestureEvent::Timing::OnGrid)
            EndWithTheCycleJustEnded(event.channel, *queued);
    }
}

// A release on the line where the gesture's cycle ends lands on either side of the cycle's end as the samples fall,
// which depends on the sample rate, and the cycles' ends, cut to whole samples, come a little early by the bars. Either
// way the gesture ends with the cycle that it finished: the effects keep its end, and the echoes ring on with the
// settings they had there rather than with those of a beginning that the release cuts off at once.
void XA_FV_GestureProcessor::EndWithTheCycleJustEnded(std::uint32_t channel, const GestureEvent& stop)
{
    Channel& state = m_channels[channel];
    const auto fade = static_cast<double>(DeclickLength(GetSampleRate()));
    const bool onTheLine = stop.late >= fade;
    if (onTheLine && state.lengthEvent && state.lengthEvent->elapsed < fade)
        state.heldAt = state.endedAt;
}

// A whole crossfade, unless the gesture already fades out towards a start or stop that is nearer: then only what is
// left of that fade, so that a key pressed again on the line where its release waits starts there, and the gesture
// that has faded out is not brought back.
double XA_FV_GestureProcessor::NoticeToFadeOut(std::uint32_t channel) const
{
    const auto fade = static_cast<double>(DeclickLength(GetSampleRate()));
    const checked_float untilEvent = m_channels[channel].crossfade.GetFadeOut();
    return untilEvent.IsValid() ? std::min(fade, std::floor(static_cast<double>(untilEvent.Value()))) : fade;
}

void XA_FV_GestureProcessor::SetTransport(bool playing, double tempo)
{
    const ChangingProgress changing(*this);
    if (std::abs(tempo - m_tempo) > kSmallestTempoChange)
        m_lengths.SortByDuration(tempo);
    if (m_bPlaying && !playing)
        ScheduleStop({});

    m_tempo = tempo;
    m_microProcessor.OnTempoChanged();
    m_bPlaying = playing;
    m_position.SetTempoAndSampleRate(tempo, GetSampleRate());
}

void XA_FV_GestureProcessor::ApplyEvent(GestureEvent& event)
{
    const ChangingProgress changing(*this);
    if (event.type == GestureEvent::Type::StartStop)
        OnStartStopEvent(event);
    else if (event.type == GestureEvent::Type::LengthEnd)
        OnLengthEvent(event);
    else if (event.type == GestureEvent::Type::Step)
        OnStepEvent(event);
}

void XA_FV_GestureProcessor::OnStartStopEvent(GestureEvent& event)
{
    event.cancelled = true;
    m_channels[event.channel].late = 0.0;
    if (event.action == GestureEvent::Action::Start)
        StartChannel(event.channel, event.slot, event.late);
    else
        StopChannel(event.channel);
}

void XA_FV_GestureProcessor::StartChannel(std::uint32_t channel, std::uint32_t slot, double late)
{
    Channel& state = m_channels[channel];
    state.crossfade.BeginFadeIn();
    state.dcBlocker.Reset();
    state.endedAt = {};
    state.heldAt = {};
    m_sweepProgress.Cancel(channel);
    state.gesturing = true;
    state.backward = false;
    state.stuck = false;

    // From here on the parameters are those of the gesture that starts. Each channel starts its own effects afresh:
    // the channel that started first has played on by the time the next one starts, as far as the host's block or
    // the engine's chunk went, and must not be cut short at wherever that was.
    m_owner.TriggerSlot(slot);
    m_lowpass.ResetChannel(channel);
    m_highpass.ResetChannel(channel);
    m_ampEnvelope.ResetChannel(channel);
    m_lofi.ResetChannel(channel);
    m_owner.GetDry().ResetChannel(channel);

    state.stopAtLengthEnd = !m_bNoteHeld && m_choices[GestureParam::ReleaseMode] == ReleaseMode::FullGesture;
    ScheduleLengthEnd(channel);
    state.walk.Restart(LengthWalk::Origin::Start, 0.0);
    m_microProcessor.CountFromStart(channel);
    BeginCycle(channel);
    CatchUp(channel, late);
    state.caughtUp = late > 0.0;

    if (std::ranges::none_of(m_channels, &Channel::masterCandidate))
    {
        m_masterChannel = channel;
        state.masterCandidate = true;
    }
}

// Towards its stop, or towards the start of the next gesture. Meanwhile the gesture stays at the end of its length:
// beginning anew would only cut the repeat that is fading out and jump the effects that follow the progress.
bool XA_FV_GestureProcessor::IsFadingOut(std::uint32_t channel) const
{
    const checked_float untilEvent = m_channels[channel].crossfade.GetFadeOut();
    return untilEvent.IsValid() && untilEvent.Value() <= static_cast<float>(DeclickLength(GetSampleRate()));
}

// A start or stop that came too late to fade the gesture out before its line lets the gesture sound on past the line
// while it fades. What the gesture would begin there it never begins: a repeat or a step that falls due past the line
// would only sound faded in under the fade-out, and draw its slice or its length ahead of the gesture that follows.
// The result is the time from `offset` to the start or stop, valid only past the line.
checked_float XA_FV_GestureProcessor::PastItsLine(std::uint32_t channel, std::uint32_t offset) const
{
    const Channel& state = m_channels[channel];
    const checked_float untilEvent = state.crossfade.GetFadeOut();
    if (!untilEvent.IsValid() || state.late <= 0.0)
        return {};
    const double left = untilEvent.Value() - static_cast<double>(offset);
    return left <= state.late ? checked_float(static_cast<float>(left)) : checked_float();
}

// A start that waited for the gesture before it to fade out runs its clocks on by the samples it waited, so that its
// length, its steps and its repeats still keep to the grid. Nothing of it was heard meanwhile: it fades in from here.
void XA_FV_GestureProcessor::CatchUp(std::uint32_t channel, double samples)
{
    if (samples <= 0.0)
        return;
    Channel& state = m_channels[channel];
    for (GestureEvent* clock : {state.lengthEvent, state.stepEvent})
    {
        if (!clock)
            continue;
        const double run = std::min(samples, clock->timeUntilDue);
        clock->timeUntilDue -= run;
        clock->elapsed += run;
    }

    // The first repeat is longer than a fade but for the very shortest; those begin late.
    if (const RepeatEvent* repeat = state.repeatTimer.NextDue(std::numeric_limits<double>::infinity()))
    {
        const double run = std::max(0.0, std::floor(std::min(samples, repeat->timeUntilDue - 1.0)));
        state.repeatTimer.Advance(run);
        m_microProcessor.CatchUp(channel, Truncate<std::uint32_t>(run));
    }
}

// Keeps the channel sounding while it fades out, as a release that does not wait for the grid does.
void XA_FV_GestureProcessor::FadeOutAndStop(std::uint32_t channel)
{
    const auto fade = static_cast<double>(DeclickLength(GetSampleRate()));
    m_owner.ScheduleEvent({.timeUntilDue = fade, .channel = channel, .action = GestureEvent::Action::Stop});
    m_channels[channel].crossfade.SetFadeOut(static_cast<float>(fade));
}

void XA_FV_GestureProcessor::StopChannel(std::uint32_t channel)
{
    if (channel >= ChannelsInUse().size())
        return;
    const ChangingProgress changing(*this);
    Channel& state = m_channels[channel];
    if (state.lengthEvent)
        state.lengthEvent->cancelled = true;
    state.crossfade.EndFadeIn();
    EndChannel(channel);
}

void XA_FV_GestureProcessor::EndChannel(std::uint32_t channel)
{
    Channel& state = m_channels[channel];
    state.ended = true;
    state.gesturing = false;
    state.masterCandidate = false;
    if (!std::ranges::all_of(ChannelsInUse(), &Channel::ended))
        return;

    for (Element* effect :
         std::initializer_list<Element*>{&m_lofi, &m_crusher, &m_ampEnvelope, &m_lowpass, &m_highpass})
        effect->Reset();
    for (Channel& each : m_channels)
        each.ended = false;
}

void XA_FV_GestureProcessor::OnLengthEvent(GestureEvent& event)
{
    const std::uint32_t channel = event.channel;
    if (m_channels[channel].stopAtLengthEnd)
    {
        event.cancelled = true;
        FadeOutAndStop(channel);
        return;
    }
    if (IsFadingOut(channel))
    {
        event.cancelled = true;
        return;
    }

    const checked_float ended = GetProgress(channel, 0);
    m_channels[channel].endedAt = ended;
    if (m_choices[GestureParam::ReleaseMode] == ReleaseMode::Stick)
        m_channels[channel].stuck = true;
    ScheduleLengthEnd(channel);

    if (IsOn(GestureParam::Palindrome))
    {
        TurnAround(channel);
    }
    else
    {
        m_sweepProgress.Restart(channel, ended);
        m_channels[channel].walk.Restart(LengthWalk::Origin::Start, kBelowCurve);
        m_microProcessor.FadeOutUnderTheNext(channel);
        BeginCycle(channel);
    }
}

void XA_FV_GestureProcessor::ScheduleLengthEnd(std::uint32_t channel)
{
    m_channels[channel].lengthEvent = m_owner.ScheduleEvent({.type = GestureEvent::Type::LengthEnd,
                                                             .timing = GestureEvent::Timing::AfterNoteValue,
                                                             .noteValue = GetGestureLength(),
                                                             .channel = channel});
}

// All three clocks start together.
void XA_FV_GestureProcessor::BeginCycle(std::uint32_t channel)
{
    OnStepEvent(channel);
    m_microProcessor.StartCounting(channel);
    m_microProcessor.ResetResidue(channel);
    m_microProcessor.NewRepeat(channel);
    m_microProcessor.GetJumpPan().Restart(channel);
}

// Only the progress turns; the running step and the running repeat go on.
void XA_FV_GestureProcessor::TurnAround(std::uint32_t channel)
{
    Channel& state = m_channels[channel];
    m_microProcessor.StartCounting(channel);
    state.backward = !state.backward;
    if (state.backward)
        state.walk.Restart(LengthWalk::Origin::End, 1.0);
    else
        state.walk.Restart(LengthWalk::Origin::Start, kBelowCurve);
}

void XA_FV_GestureProcessor::OnStepEvent(GestureEvent& event)
{
    if (PastItsLine(event.channel, 0).IsValid())
        event.cancelled = true;
    else
        OnStepEvent(event.channel);
}

void XA_FV_GestureProcessor::OnStepEvent(std::uint32_t channel)
{
    Channel& state = m_channels[channel];
    const float duration = state.stepRounder.Next(static_cast<float>(StepDuration(channel)), kShortestEventInterval);
    state.stepEvent =
        m_owner.ScheduleEvent({.type = GestureEvent::Type::Step, .timeUntilDue = duration, .channel = channel});
    state.stutterLength = ChooseStutterLength(channel);
}

double XA_FV_GestureProcessor::ChooseStutterLength(std::uint32_t channel)
{
    const double progress = GetProgress(channel, 0).Value();
    const std::uint32_t stepMode = m_choices[GestureParam::StepMode];
    switch (stepMode)
    {
    case StepMode::Free:
        return FreeStepLength(channel);
    case StepMode::Closest:
    {
        const double ahead = progress + (IsReversed(channel) ? -kClosestLookAhead : kClosestLookAhead);
        return m_lengths.GetClosestLengthSamples(AlphaCurve(ahead, m_lengthAlpha), m_tempo);
    }
    case StepMode::Random:
        return channel == m_masterChannel ? m_lengths.GetLengthAtFraction(Random01(), m_tempo)
                                          : m_channels[m_masterChannel].stutterLength;
    default:
        return m_channels[channel].walk.Step(m_lengths, stepMode, AlphaCurve(progress, m_lengthAlpha), m_tempo);
    }
}

double XA_FV_GestureProcessor::StepDuration(std::uint32_t channel)
{
    const auto samplesOf = [this](std::uint32_t param) {
        const double samples = NoteValueToSamples(StepTimeToNoteValue(m_choices[param]), m_tempo, GetSampleRate());
        return samples > 0.0 ? samples : kFallbackStepTime;
    };
    return SweepLength(AlphaCurve(GetProgress(channel, 0).Value(), m_stepTimeAlpha),
                       samplesOf(GestureParam::StepTimeStart), samplesOf(GestureParam::StepTimeEnd));
}

// Also asked at a repeat's end, which may fall in a segment that an earlier call began.
double XA_FV_GestureProcessor::FreeStepLength(std::uint32_t channel)
{
    const checked_float progress = GetSegmentProgress(channel);
    if (!progress.IsValid())
        return 0.0;

    const auto startLength = static_cast<float>(m_lengths.GetStartLengthSamples(GetTempo()));
    const auto endLength = static_cast<float>(m_lengths.GetEndLengthSamples(GetTempo()));
    if (startLength == 0.0f || endLength == 0.0f)
        return kFallbackFreeLength;
    return SweepLength(AlphaCurve(progress.Value(), m_lengthAlpha), startLength, endLength);
}

// Rates sweep geometrically, so equal stretches of a gesture sound like equal intervals.
double XA_FV_GestureProcessor::SweepLength(double curveValue, double startLength, double endLength) const
{
    const double sampleRate = GetSampleRate();
    return sampleRate / InterpolateLog(curveValue, sampleRate / startLength, sampleRate / endLength);
}

double XA_FV_GestureProcessor::CurrentRepeatLength(std::uint32_t channel)
{
    return IsOn(GestureParam::StepActive) ? m_channels[channel].stutterLength : FreeStepLength(channel);
}

// `offset` in samples from the start of the call, where the length's elapsed time stands. Built into both queries,
// which the effects make several times a segment.
[[gnu::always_inline]] inline checked_float XA_FV_GestureProcessor::ProgressAfter(std::uint32_t channel,
                                                                                  double offset) const
{
    // Each channel sticks where its own length ends: the other may not have played so far yet. A channel beyond the
    // second never plays a gesture.
    if (channel >= kMaxChannels)
        return {};
    if (m_channels[channel].stuck)
        return 1.0f;
    if (m_manualProgress.IsValid())
        return m_manualProgress;
    if (!IsGesturing(channel) || !m_channels[channel].lengthEvent)
        return {};
    if (m_channels[channel].heldAt.IsValid())
        return m_channels[channel].heldAt;

    const GestureEvent& cycle = *m_channels[channel].lengthEvent;
    const float progress = std::min(static_cast<float>((offset + cycle.elapsed) / cycle.length), 1.0f);
    return IsReversed(channel) ? 1.0f - progress : progress;
}

// Mostly asked where the call's segment ends; the first question of a call goes on to WorkOutProgress.
checked_float XA_FV_GestureProcessor::GetProgress(std::uint32_t channel, std::uint32_t offset)
{
    if (channel < kMaxChannels && m_callProgress[channel].atOffsetKnown && m_callProgress[channel].offset == offset)
        return m_callProgress[channel].atOffset;
    return WorkOutProgress(channel, offset);
}

checked_float XA_FV_GestureProcessor::GetSegmentProgress(std::uint32_t channel)
{
    if (channel < kMaxChannels && m_callProgress[channel].segmentKnown)
        return m_callProgress[channel].segment;
    return WorkOutSegmentProgress(channel);
}

// Apart, so that the answers kept go straight back.
[[gnu::noinline]] checked_float XA_FV_GestureProcessor::WorkOutProgress(std::uint32_t channel, std::uint32_t offset)
{
    const checked_float progress = ProgressAfter(channel, offset);
    if (channel < kMaxChannels && m_callProgress[channel].inCall)
    {
        CallProgress& call = m_callProgress[channel];
        call.atOffsetKnown = true;
        call.offset = offset;
        call.atOffset = progress;
    }
    return progress;
}

[[gnu::noinline]] checked_float XA_FV_GestureProcessor::WorkOutSegmentProgress(std::uint32_t channel)
{
    // The count of the length stands still at its last whole sample while its end is due, so counting back from it by
    // the samples of the segment that earlier calls played would give another place than the segment's beginning.
    const std::uint32_t done = GetSegmentPlace(channel).done;
    const bool kept = channel < kMaxChannels && done > 0 && m_segmentBegan[channel].IsValid();
    const checked_float progress = kept ? m_segmentBegan[channel] : ProgressAfter(channel, -static_cast<double>(done));
    if (channel < kMaxChannels && done == 0)
        m_segmentBegan[channel] = progress;
    if (channel < kMaxChannels && m_callProgress[channel].inCall)
    {
        m_callProgress[channel].segmentKnown = true;
        m_callProgress[channel].segment = progress;
    }
    return progress;
}

NoteValue XA_FV_GestureProcessor::GetGestureLength() const
{
    return GestureLengthToNoteValue(m_choices[GestureParam::GestureLength]);
}

} // namespace DSP::Fractavo
