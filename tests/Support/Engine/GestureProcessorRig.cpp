#include "Support/Engine/GestureProcessorRig.h"

#include "DSP/Fractavo/Gesture/Curves.h"

#include <cmath>
#include <optional>

namespace Testing
{

using namespace DSP::Fractavo;

/// What the gesture processor asks of the engine: its events wait in the rig's queues, and a start loads the slot.
class GestureProcessorRig::QueueHost final : public GestureHost
{
public:
    explicit QueueHost(GestureProcessorRig& rig) : m_rig(rig) {}

    void MakeDry(ProgressMaster& progress) { m_dry.emplace(m_rig.m_effectRig.parent, progress); }

    // Times what waits a note value as the engine's queue does, in samples at the rig's tempo. A start or stop on the
    // grid that comes too late to fade out before its line is moved past it by the engine, which the rig does not do.
    GestureEvent* ScheduleEvent(const GestureEvent& event) override
    {
        if (event.channel >= m_rig.m_queues.size())
            return nullptr;
        EventQueue& queue = m_rig.m_queues[event.channel];
        GestureEvent scheduled = event;
        if (event.timing == GestureEvent::Timing::OnGrid && event.leastNotice > 0.0)
        {
            EXPECT_GE(queue.UntilLine(event.noteValue, m_rig.m_positions[event.channel], m_rig.m_tempo),
                      event.leastNotice)
                << "too late for its line: a test for the engine";
        }
        else if (event.timing == GestureEvent::Timing::AfterNoteValue)
        {
            scheduled.timing = GestureEvent::Timing::InSamples;
            scheduled.timeUntilDue = std::max<double>(
                kShortestEventInterval, NoteValueToSamples(event.noteValue, m_rig.m_tempo, m_rig.m_sampleRate));
        }
        return queue.Insert(scheduled);
    }

    void TriggerSlot(std::uint32_t slot) override { m_rig.LoadSlot(slot); }
    XA_FV_Dry& GetDry() override { return *m_dry; }

    // No edit waits here for a repeat.
    void ApplyQueuedGestureParams() override {}

private:
    GestureProcessorRig& m_rig;
    std::optional<XA_FV_Dry> m_dry;
};

GestureProcessorRig::GestureProcessorRig(const GestureProcessorRigSettings& settings)
    : m_sampleRate(settings.sampleRate),
      m_barLength(Truncate<std::uint32_t>(NoteValueToSamples({NoteValue::Bar}, m_tempo, m_sampleRate))),
      m_effectRig(settings.sampleRate, settings.channelLayout),
      m_pHost(std::make_unique<QueueHost>(*this)),
      m_buffers(std::min(m_effectRig.parent.GetNumChannels(), kMaxChannels), m_sampleRate),
      m_pProcessor(std::make_unique<XA_FV_GestureProcessor>(m_effectRig.parent, *m_pHost, m_buffers)),
      m_output(std::min(m_effectRig.parent.GetNumChannels(), kMaxChannels))
{
    m_pHost->MakeDry(*m_pProcessor);
    for (std::uint32_t channel = 0; channel < m_output.size(); ++channel)
        m_queues.emplace_back(m_sampleRate, channel);
    m_pProcessor->FollowSegments(m_places);
    m_pProcessor->GetSweepProgress().FollowSegments(m_places);
    m_pProcessor->SetDcBlocking(settings.blockDc);
    m_buffers.SetLength(0, m_barLength);
    m_pProcessor->SetTransport(true, m_tempo);
}

GestureProcessorRig::~GestureProcessorRig() = default;

GestureBuilder GestureProcessorRig::Stutter()
{
    static const GestureRecord defaults = [] {
        GestureProcessorRig rig;
        GestureRecord record;
        const auto elements = rig.Elements();
        for (std::uint32_t index = 0; index < elements.size(); ++index)
        {
            if (elements[index])
                *record.GetLane(ElementType::Stutter, index) = ElementParamValues::DefaultsOf(*elements[index]);
        }
        return record;
    }();
    return GestureBuilder::Stutter(defaults);
}

std::array<DSP::Element*, StutterElement::Count> GestureProcessorRig::Elements()
{
    XA_FV_GestureProcessor& gesture = *m_pProcessor;
    std::array<DSP::Element*, StutterElement::Count> elements{};
    elements[StutterElement::GestureProcessor] = &gesture;
    elements[StutterElement::MicroAmp] = &gesture.GetMicroProcessor().GetMicroAmp();
    elements[StutterElement::JumpPan] = &gesture.GetMicroProcessor().GetJumpPan();
    elements[StutterElement::Position] = &gesture.GetPosition();
    elements[StutterElement::Lowpass] = &gesture.GetLowpass();
    elements[StutterElement::Highpass] = &gesture.GetHighpass();
    elements[StutterElement::Dry] = &m_pHost->GetDry();
    elements[StutterElement::Lofi] = &gesture.GetLofi();
    elements[StutterElement::Crusher] = &gesture.GetCrusher();
    elements[StutterElement::AmpEnvelope] = &gesture.GetAmpEnvelope();
    return elements;
}

// As the engine loads a slot: every value of every lane that the rig has an element for.
void GestureProcessorRig::LoadSlot(std::uint32_t slot)
{
    const auto found = m_slots.find(slot);
    if (found == m_slots.end())
    {
        ADD_FAILURE() << "slot " << slot << " holds no gesture";
        return;
    }
    const GestureRecord& gesture = found->second;
    m_pProcessor->SetManualProgress({});
    m_pProcessor->GetPosition().Unlock();
    m_pProcessor->GetLengthList().Load(gesture.lengths, m_tempo);

    const auto elements = Elements();
    for (std::uint32_t index = 0; index < elements.size(); ++index)
    {
        const ElementParamValues& lane = *gesture.GetLane(ElementType::Stutter, index);
        DSP::Element* element = elements[index];
        for (std::uint32_t i = 0; element && i < lane.floats.size(); ++i)
            element->SetFloatParam(DSP::ParamSide::Audio, i, lane.floats[i]);
        for (std::uint32_t i = 0; element && i < lane.bools.size(); ++i)
            element->SetBoolParam(DSP::ParamSide::Audio, i, lane.bools[i]);
        for (std::uint32_t i = 0; element && i < lane.uints.size(); ++i)
            element->SetUIntParam(DSP::ParamSide::Audio, i, lane.uints[i]);
    }
}

// Every note reaches the processor, with the grid and release mode of its slot as they were when its key went down.
void GestureProcessorRig::PlayNote(const Note& note)
{
    if (note.on)
    {
        const auto found = m_slots.find(note.note);
        const auto choice = [&](std::uint32_t param) {
            return Truncate<std::uint32_t>(found->second
                                               .GetParam({ElementType::Stutter, StutterElement::GestureProcessor,
                                                          DSP::ElementParamInfo::Type::UInt, param})
                                               .Value());
        };
        if (found != m_slots.end())
            m_struckKeys[note.note] = {.grid = choice(GestureParam::Grid),
                                       .releaseMode = choice(GestureParam::ReleaseMode)};
    }
    m_pProcessor->NoteEvent({.on = note.on, .note = note.note}, m_struckKeys[note.note]);
}

// In pieces, as the engine plays them: a chunk of the stream's grid, cut again at every note. Both channels play a
// piece before either plays the next.
void GestureProcessorRig::RunTo(std::uint32_t time)
{
    while (m_now < time)
    {
        for (auto [note, last] = m_notes.equal_range(m_now); note != last; ++note)
            PlayNote(note->second);

        const std::uint32_t chunkEnd = (m_now / kMaxChunkFrames + 1) * kMaxChunkFrames;
        std::uint32_t end = std::min(time, chunkEnd);
        if (const auto next = m_notes.upper_bound(m_now); next != m_notes.end())
            end = std::min(end, next->first);

        for (std::uint32_t channel = 0; channel < m_output.size(); ++channel)
        {
            m_output[channel].resize(end);
            for (std::uint32_t at = m_now; at < end; ++at)
                m_output[channel][at] = input(at);
            m_positions[channel] = m_now;
            PlayPiece(channel, end - m_now, chunkEnd - m_now);
        }
        m_now = end;
    }
}

// Up to each event that falls due, which is then applied, and on to the end of the piece. As in the engine, a segment
// is foreseen to end where the next event falls due, or else at the end of the chunk.
void GestureProcessorRig::PlayPiece(std::uint32_t channel, std::uint32_t frames, std::uint32_t toChunkEnd)
{
    const std::span<float> piece(m_output[channel].data() + m_now, frames);
    EventQueue& queue = m_queues[channel];
    const GestureEvent* pending = queue.PendingStartStop();
    m_pProcessor->SetFadeOut(channel, queue.StopCountdown(m_positions[channel], m_tempo),
                             pending ? pending->late : 0.0);

    for (std::uint32_t done = 0;;)
    {
        GestureEvent* next = queue.NextDue(m_positions[channel], m_tempo, toChunkEnd - done);
        const std::uint32_t foreseen = next ? Truncate<std::uint32_t>(next->timeUntilDue) : toChunkEnd - done;
        if (!next || next->timeUntilDue >= frames - done)
        {
            if (done < frames)
                PlaySegment(channel, piece.subspan(done), foreseen);
            return;
        }
        if (foreseen > 0)
            PlaySegment(channel, piece.subspan(done, foreseen), foreseen);
        done += foreseen;
        m_pProcessor->ApplyEvent(*next);
    }
}

// As the macro processor does without a delay or noise: capture, the gesture, and the crossfade with the input.
// `foreseen` is where the segment would end if no note came first.
void GestureProcessorRig::PlaySegment(std::uint32_t channel, std::span<float> samples, std::uint32_t foreseen)
{
    const auto frames = static_cast<std::uint32_t>(samples.size());
    m_places[channel] = {.done = 0, .length = std::max(foreseen, frames)};
    std::array<float, kMaxChunkFrames> input{};
    std::ranges::copy(samples, input.begin());

    const bool gesturing = m_pProcessor->IsGesturing(channel);
    const auto intoBar = static_cast<std::uint32_t>(std::fmod(m_positions[channel], m_barLength));
    m_buffers.Write({input.data(), frames}, intoBar, channel, gesturing ? ReadFollows::Yes : ReadFollows::No);
    if (gesturing)
    {
        m_pProcessor->Process(samples.data(), frames, channel);
        const bool fading = m_pProcessor->IsCrossfading(channel, frames);
        if (m_pProcessor->IsDryActive())
        {
            std::array<float, kMaxChunkFrames> dry = input;
            for (std::uint32_t i = 0; fading && i < frames; ++i)
                dry[i] *= m_pProcessor->CarriedGain(i);
            m_pHost->GetDry().Process(samples.data(), dry.data(), frames, channel);
        }
        for (std::uint32_t i = 0; fading && i < frames; ++i)
        {
            const float gain = m_pProcessor->CrossfadeGain(channel, i);
            samples[i] = m_pProcessor->GainLeftToMix(channel, i) * samples[i] + (1.0f - gain) * input[i];
        }
        m_pProcessor->EndCall(channel);
    }
    m_pProcessor->AdvanceCrossfade(channel, frames, m_places[channel].done);
    m_pProcessor->GetSweepProgress().Advance(channel, frames);
    m_places[channel] = {};

    m_positions[channel] += frames;
    m_queues[channel].Advance(frames);
}

} // namespace Testing
