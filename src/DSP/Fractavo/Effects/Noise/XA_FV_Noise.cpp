#include "DSP/Fractavo/Effects/Noise/XA_FV_Noise.h"

#include "DSP/Fractavo/Effects/Noise/NoiseTableNames.h"
#include "DSP/Fractavo/Gesture/NoteValueChoices.h"
#include "Vec/Arithmetic.h"

#include <algorithm>
#include <cmath>

namespace DSP::Fractavo
{

namespace
{

constexpr double kFadeSeconds = 0.12;
constexpr double kShortestLength = 100.0; // samples
constexpr float kBandpassMakeUpGain = 3.0f;

constexpr std::array<const char*, EndMeasure::Count> kEndMeasureNames = {"Next", "+1", "+2", "+3"};
constexpr std::array<const char*, NoiseReleaseMode::Count> kReleaseModeNames = {"On Grid", "Full Gesture", "Instant"};

} // namespace

XA_FV_Noise::XA_FV_Noise(const ElementImpl& parent, NoiseHost& host)
    : Effect(parent, "Noise"),
      m_noiseHost(host),
      m_sounds(GetSampleRate()),
      m_bandpass(parent, *this),
      m_lofi(parent, *this),
      m_gate(parent, *this),
      m_delay(parent, *this),
      m_voices(std::min(GetNumChannels(), NoiseSound::kChannels),
               NoiseVoice(Truncate<std::uint32_t>(GetSampleRate() * kFadeSeconds)))
{
    AddChild(m_lofi);
    AddChild(m_gate);
    AddChild(m_bandpass);
    AddChild(m_delay);

    SetNumParams(this, NoiseParam::FloatCount, NoiseParam::BoolCount, NoiseParam::UIntCount);
    AddSweep(m_level, {.startIndex = NoiseParam::LevelStart,
                       .names = {"Noise Start", "Noise End", "Noise Alpha"},
                       .range = {-20, 0},
                       .start = -20,
                       .end = 0});
    AddSweep(m_pitch, {.startIndex = NoiseParam::PitchStart,
                       .names = {"Noise Pitch Start", "Noise Pitch End", "Noise Pitch Alpha"},
                       .range = {-6000, 6000},
                       .start = 6000,
                       .end = -6000});
    AddSwitch(NoiseParam::Active, "Noise Active", Default::On);
    AddSwitch(NoiseParam::PitchActive, "Noise Pitch Active");
    AddSwitch(NoiseParam::LevelLock, "Noise Start/End Lock");
    AddSwitch(NoiseParam::PitchLock, "Noise Pitch Start/End Lock");
    AddChoiceParams();
    ApplyParams();
}

void XA_FV_Noise::AddChoiceParams()
{
    const auto add = [this](Param<std::uint32_t> param) {
        param.member = &m_choices[param.index];
        param.clamp = Clamp::Yes;
        AddUIntParam(param);
    };
    add({.index = NoiseParam::Table, .name = "Noise Table", .range = {0, NoiseTable::Count - 1}});
    add({.index = NoiseParam::EndBeat, .name = "End Beat", .range = {0, kBeatsPerBar - 1}});
    add({.index = NoiseParam::EndMeasure,
         .name = "End Measure",
         .range = {0, EndMeasure::Count - 1},
         .valueNames = kEndMeasureNames});
    add({.index = NoiseParam::Grid,
         .name = "Grid",
         .range = {0, Grid::Count - 1},
         .defaultValue = Grid::Eighth,
         .valueNames = kGridNames});
    add({.index = NoiseParam::ReleaseMode,
         .name = "Release Mode",
         .range = {0, NoiseReleaseMode::Count - 1},
         .valueNames = kReleaseModeNames});
}

void XA_FV_Noise::NoteEvent(const NoteMessage& message)
{
    using Action = GestureEvent::Action;
    using Timing = GestureEvent::Timing;

    const std::uint32_t releaseMode = m_choices[NoiseParam::ReleaseMode];
    if (message.on)
    {
        m_currentNote = message.note;
        ScheduleStartStop(Action::Start, Timing::OnGrid);
    }
    else if (message.note == m_currentNote && releaseMode != NoiseReleaseMode::FullGesture)
    {
        ScheduleStartStop(Action::Stop, releaseMode == NoiseReleaseMode::OnGrid ? Timing::OnGrid : Timing::InSamples);
    }
}

void XA_FV_Noise::ApplyEvent(GestureEvent* event)
{
    using Type = GestureEvent::Type;
    if (!event || (event->type != Type::NoiseStartStop && event->type != Type::NoiseEnd))
        return;

    event->cancelled = true;
    if (event->type == Type::NoiseStartStop && event->action == GestureEvent::Action::Start)
        Start(event->slot, event->channel);
    else
        PostStopEvent(event->channel);
}

void XA_FV_Noise::PostStopEvent(std::uint32_t channel)
{
    if (channel < m_voices.size())
        m_voices[channel].Release();
}

void XA_FV_Noise::ClearChannel(std::uint32_t channel)
{
    if (channel < m_voices.size())
        m_voices[channel].Clear();
}

void XA_FV_Noise::PlayEchoes(float* out, std::uint32_t frames, std::uint32_t channel)
{
    const float level = m_heldLevels[channel];
    if (const std::optional<float> echo = m_delay.ProcessSilence(out, frames, channel))
        std::fill_n(out, frames, *echo);
    Vec::MulC_32f_I(frames, out, level);
}

void XA_FV_Noise::PlaySound(float* out, std::uint32_t frames, std::uint32_t channel)
{
    // The level, the pitch, the lo-fi and the gate hold their settings for the segment, from one progress that is asked
    // for once; the sound's fade-out, which may end it, comes after them.
    const checked_float segmentProgress = GetSegmentProgress(channel);
    const float level = std::min(GetLevelGain(channel, segmentProgress), 1.0f);
    std::fill_n(out, frames, 0.0f);
    RenderSound(out, frames, channel, level, segmentProgress);
    if (m_delay.IsActive())
        m_delay.Process(out, frames, channel);
    Vec::MulC_32f_I(frames, out, level);
}

checked_float XA_FV_Noise::GetProgress(std::uint32_t channel, std::uint32_t offset)
{
    return channel < m_voices.size() ? m_voices[channel].GetProgress(offset) : checked_float{};
}

checked_float XA_FV_Noise::GetSegmentProgress(std::uint32_t channel)
{
    if (channel >= m_voices.size())
        return {};
    return m_voices[channel].GetProgressAt(-static_cast<double>(GetSegmentPlace(channel).done));
}

std::uint32_t XA_FV_Noise::NoteValueToGridIndex(const NoteValue& value)
{
    return GridIndexFromNoteValue(value);
}

void XA_FV_Noise::OnReset()
{
    m_bandpass.Reset();
    m_delay.Reset();
    m_lofi.Reset();
}

void XA_FV_Noise::ScheduleStartStop(GestureEvent::Action action, GestureEvent::Timing timing)
{
    for (std::uint32_t channel = 0; channel < m_voices.size(); ++channel)
    {
        m_noiseHost.ScheduleEvent({.type = GestureEvent::Type::NoiseStartStop,
                                   .timing = timing,
                                   .noteValue = GridToNoteValue(m_choices[NoiseParam::Grid]),
                                   .channel = channel,
                                   .action = action,
                                   .slot = m_currentNote});
    }
}

void XA_FV_Noise::Start(std::uint32_t slot, std::uint32_t channel)
{
    if (channel >= m_voices.size())
        return;

    // A sound that still plays goes on from where it is, in the table that it plays, while the new one fades in.
    const std::uint32_t playedTable = m_choices[NoiseParam::Table];
    const Outgoing outgoing = {
        .sounding = !m_voices[channel].IsIdle(),
        .level = std::min(m_heldLevels[channel], 1.0f),
        .releaseGain = m_voices[channel].ReleaseGain(),
        .effects = {.bandpass = m_bandpass.IsActive(), .lofi = m_lofi.IsActive(), .delay = m_delay.IsActive()}};
    m_handedOverLevels[channel] = outgoing.level;

    // This loads the slot's settings, on which the length depends.
    m_noiseHost.TriggerSlot(slot);

    const double length = LengthFrom(m_noiseHost.GetSongPosition(channel));
    if (outgoing.sounding)
        m_sounds.RestartFrom(channel, playedTable);
    else
        m_sounds.ResetPositions(channel);
    CarryOverEffects(channel, outgoing);
    m_voices[channel].Start(m_noiseHost.ScheduleEvent({.type = GestureEvent::Type::NoiseEnd,
                                                       .timing = GestureEvent::Timing::InSamples,
                                                       .timeUntilDue = length,
                                                       .channel = channel}));
}

// The new level applies to all that the effects put out, after them. So what they remember of the sound before, and
// the echoes that still ring, are scaled to go on at the level that they had, while the new sound rises under them;
// cleared, they would drop out at once. Whatever holds nothing that still sounds begins from silence, each channel at
// its own start.
void XA_FV_Noise::CarryOverEffects(std::uint32_t channel, const Outgoing& outgoing)
{
    const float startLevel = StartLevel();
    const float ratio = startLevel > 0.0f ? outgoing.level / startLevel : 0.0f;
    const bool carries = outgoing.sounding && ratio > 0.0f;

    // These come before the fade-out, which the sound that goes on under the new one no longer takes after them.
    if (carries && outgoing.effects.bandpass && m_bandpass.IsActive())
        m_bandpass.ScaleMemory(channel, ratio * outgoing.releaseGain);
    else
        m_bandpass.ResetChannel(channel);
    if (carries && outgoing.effects.lofi && m_lofi.IsActive())
        m_lofi.ScaleMemory(channel, ratio * outgoing.releaseGain);
    else
        m_lofi.ResetChannel(channel);

    if (ratio > 0.0f && outgoing.effects.delay && m_delay.IsActive() && (outgoing.sounding || m_delay.Rings(channel)))
    {
        m_delay.ScaleMemory(channel, ratio);
        m_delay.UpdateTimes(channel);
    }
    else
    {
        m_delay.ResetChannel(channel);
    }
}

float XA_FV_Noise::StartLevel() const
{
    return std::min(static_cast<float>(DbToLinear(m_level.LinearAt(0.0f))), 1.0f);
}

// An end beat that has passed, or is about to, is taken in a later bar.
double XA_FV_Noise::LengthFrom(double songPosition) const
{
    const double bar = NoteValueToSamples({NoteValue::Bar, NoteValue::Plain}, m_tempo, GetSampleRate());
    const double beat = bar / kBeatsPerBar;
    const double toEndBeat = m_choices[NoiseParam::EndBeat] * beat - std::fmod(songPosition, bar);
    const double barsToWait = std::ceil((kShortestLength - toEndBeat) / bar);
    return toEndBeat + (barsToWait + m_choices[NoiseParam::EndMeasure]) * bar;
}

double XA_FV_Noise::GetPitchCents(checked_float segmentProgress) const
{
    return m_pitch.LinearAt(segmentProgress.Value());
}

float XA_FV_Noise::GetLevelGain(std::uint32_t channel, checked_float segmentProgress)
{
    if (!m_voices[channel].IsReleasing())
        m_heldLevels[channel] = static_cast<float>(DbToLinear(m_level.LinearAt(segmentProgress.Value())));
    return m_heldLevels[channel];
}

void XA_FV_Noise::RenderSound(float* buffer, std::uint32_t frames, std::uint32_t channel, float level,
                              checked_float segmentProgress)
{
    const std::uint32_t table = m_choices[NoiseParam::Table];
    const NoisePlayback playback = {.pitchCents = IsPitchActive() ? GetPitchCents(segmentProgress) : 0.0,
                                    .loop = NoiseTableLoops(table)};
    m_sounds.Render(buffer, frames, channel, table, playback);
    NoiseVoice& voice = m_voices[channel];
    const bool handingOver = voice.IsHandingOver() && frames <= m_handedOver.size();
    if (handingOver)
    {
        // It keeps the level at which it played, rather than taking that of the new sound's progress.
        m_sounds.RenderOutgoing(m_handedOver.data(), frames, channel, playback);
        voice.FadeHandedOver(m_handedOver.data(), frames);
        if (level > 0.0f)
            Vec::MulC_32f_I(frames, m_handedOver.data(), m_handedOverLevels[channel] / level);
    }
    voice.FadeIn(buffer, frames);
    if (handingOver)
        Vec::Add_32f_I(frames, m_handedOver.data(), buffer);

    if (m_bandpass.IsActive())
    {
        m_bandpass.Process(buffer, frames, channel);
        Vec::MulC_32f_I(frames, buffer, kBandpassMakeUpGain);
    }
    if (m_lofi.IsActive())
        m_lofi.Process(buffer, frames, channel, {}, segmentProgress);
    const bool gates = m_gate.IsActive() && m_noiseHost.IsGesturing(channel) && m_noiseHost.GetMicroValue();
    if (gates)
        m_gate.Process(buffer, frames, channel, m_noiseHost.GetMicroAmpStateField(), segmentProgress);
    else
        m_gate.Release(buffer, frames, channel);

    voice.FadeOut(buffer, frames);
    if (voice.IsIdle())
    {
        m_gateAfterTheEnd[channel] = gates ? GateAfterTheEnd::Gates : GateAfterTheEnd::Releases;
        m_gateProgress[channel] = segmentProgress;
    }
}

// A sound that ends inside a call leaves its gate moved on to the end of the call, and the next sound's gate glides on
// from there. Where the host's block ended the call before its segment did, the gate moves on over the rest of that
// segment here, in silence, so that the next sound finds it where the segment played in one call would leave it.
[[gnu::noinline]] void XA_FV_Noise::MoveGateOnAfterTheEnd(std::uint32_t frames, std::uint32_t channel, bool idle)
{
    GateAfterTheEnd& after = m_gateAfterTheEnd[channel];
    if (!idle || GetSegmentPlace(channel).Begins())
    {
        after = GateAfterTheEnd::None;
        return;
    }
    constexpr std::uint32_t kRunFrames = 32; // as long as a segment mostly is
    std::array<float, kRunFrames> silence{};
    const double* gateGains = m_noiseHost.GetMicroAmpStateField();
    for (std::uint32_t start = 0; start < frames; start += kRunFrames)
    {
        const std::uint32_t run = std::min(kRunFrames, frames - start);
        if (after == GateAfterTheEnd::Gates)
            m_gate.Process(silence.data(), run, channel, gateGains + start, m_gateProgress[channel]);
        else
            m_gate.Release(silence.data(), run, channel);
    }
}

} // namespace DSP::Fractavo
