#include "DSP/Fractavo/Engine/GestureEngine.h"

#include "DSP/Fractavo/Engine/Fractavo.h"
#include "DSP/Fractavo/Engine/GestureElements.h"
#include "DSP/Fractavo/Engine/Playback/XA_FV_MacroProcessor.h"

#include <bitset>
#include <cmath>

namespace DSP::Fractavo
{
namespace
{

using Type = ElementParamInfo::Type;

constexpr GestureParamAddress kGestureDelaySwitch = {ElementType::Stutter, StutterElement::Delay, Type::Bool,
                                                     DelayParam::Active};
constexpr GestureParamAddress kNoiseDelaySwitch = {ElementType::Generator, GeneratorElement::Delay, Type::Bool,
                                                   DelayParam::Active};

// A segment that the end of the host's last block cut short goes on with the countdown to the pending start or stop
// that it began with, counted down in whole samples: taken anew in each call, the countdown to a line between two
// samples would round to single precision differently wherever the host cuts. Only another start or stop, or a move of
// the transport, sets it a sample or more apart, and that is taken up at once.
checked_float CarriedOn(checked_float carried, checked_float fresh)
{
    const bool same = carried.IsValid() == fresh.IsValid() && std::abs(carried.Value() - fresh.Value()) < 1.0f;
    return same ? carried : fresh;
}

} // namespace

GestureEngine::GestureEngine(Fractavo& owner)
    : m_pMacroProcessor(std::make_unique<XA_FV_MacroProcessor>(owner, *this)),
      m_pElements(std::make_unique<GestureElements>(*m_pMacroProcessor)),
      m_editedLengths(owner.GetSampleRate()),
      m_sampleRate(owner.GetSampleRate())
{
    m_slots.reserve(kSlotCount);
    for (std::uint32_t channel = 0; channel < kMaxChannels; ++channel)
        m_channels.push_back({EventQueue(m_sampleRate, channel)});
    m_pMacroProcessor->FollowSegments(m_segmentPlaces);
}

GestureEngine::~GestureEngine() = default;

const GestureRecord& GestureEngine::Slot(std::uint32_t slot) const
{
    return m_slots.empty() ? m_emptySlot : m_slots[slot];
}

GestureRecord& GestureEngine::EditSlot(std::uint32_t slot)
{
    if (m_slots.empty())
        m_slots.resize(kSlotCount); // within the room reserved at construction: no heap call
    return m_slots[slot];
}

ElementImpl* GestureEngine::GetElement(ElementType type, std::uint32_t index) const
{
    return m_pElements->Get(type, index);
}

GestureRecord GestureEngine::MakeElementDefaults() const
{
    GestureRecord record;
    for (const ElementType type : {ElementType::Stutter, ElementType::Generator})
    {
        for (std::uint32_t index = 0; const ElementImpl* element = GetElement(type, index); ++index)
            *record.GetLane(type, index) = ElementParamValues::DefaultsOf(*element);
    }
    return record;
}

void GestureEngine::SetPreviewGesture(const GestureSettings& defaultGesture)
{
    m_neutralGesture = GestureElements::MakeNeutral(defaultGesture);
}

void GestureEngine::NoteOn(std::uint32_t note)
{
    if (note >= kSlotCount)
        return;
    m_bCurrentChanged |= note != m_currentGesture;
    m_bTriggered = true;
    m_currentGesture = note;

    m_struckKeys[note] = KeyOf(note);
    if (Slot(note).type == KeyType::Empty)
        TriggerSlot(note);
    else
        PassNote(note, true);
}

void GestureEngine::NoteOff(std::uint32_t note)
{
    if (note < kSlotCount)
        PassNote(note, false);
}

void GestureEngine::PassNote(std::uint32_t note, bool on)
{
    const NoteMessage message = {.on = on, .note = note};
    const Key& key = m_struckKeys[note];
    if (key.type == KeyType::Stutter)
    {
        m_pMacroProcessor->GetGestureProcessor().NoteEvent(message, {.grid = key.grid, .releaseMode = key.releaseMode});
    }
    else if (key.type == KeyType::Generator)
    {
        XA_FV_Noise& noise = m_pMacroProcessor->GetNoise();
        noise.SetUIntParam(ParamSide::Audio, NoiseParam::Grid, key.grid);
        noise.SetUIntParam(ParamSide::Audio, NoiseParam::ReleaseMode, key.releaseMode);
        noise.NoteEvent(message);
    }
}

GestureEngine::Key GestureEngine::KeyOf(std::uint32_t slot) const
{
    const auto read = [&](ElementType side, std::uint32_t element, std::uint32_t grid, std::uint32_t releaseMode) {
        return Key{.type = Slot(slot).type,
                   .grid = ChoiceOf(slot, side, element, grid),
                   .releaseMode = ChoiceOf(slot, side, element, releaseMode)};
    };
    if (Slot(slot).type == KeyType::Generator)
        return read(ElementType::Generator, GeneratorElement::Noise, NoiseParam::Grid, NoiseParam::ReleaseMode);
    return read(ElementType::Stutter, StutterElement::GestureProcessor, GestureParam::Grid, GestureParam::ReleaseMode);
}

std::uint32_t GestureEngine::ChoiceOf(std::uint32_t slot, ElementType type, std::uint32_t element,
                                      std::uint32_t param) const
{
    const ElementImpl& live = *GetElement(type, element);
    const ParamArray<std::uint32_t>& stored = Slot(slot).GetLane(type, element)->uints;
    if (param >= stored.size())
        return live.GetUIntParam(ParamSide::Audio, param);
    return std::min(stored[param], static_cast<std::uint32_t>(live.GetUIntParamInfo(param).maximum));
}

void GestureEngine::StopGesturing()
{
    for (std::uint32_t channel = 0; channel < kMaxChannels; ++channel)
    {
        m_pMacroProcessor->GetGestureProcessor().StopChannel(channel);
        m_pMacroProcessor->GetNoise().PostStopEvent(channel);
    }
}

void GestureEngine::SetTransport(bool playing, double position, double tempo, double barQuarters)
{
    for (Channel& channel : m_channels)
    {
        channel.songPosition = position;
        channel.events.SetBarQuarters(barQuarters);
        channel.justStarted = playing && !m_bPlaying;
    }
    m_bPlaying = playing;
    m_tempo = tempo;
    m_pMacroProcessor->SetTransport(playing, tempo);
}

// Every segment of every channel comes through here.
[[gnu::always_inline]] inline void GestureEngine::Play(const float* input, float* output, std::uint32_t frames,
                                                       std::uint32_t channel)
{
    Channel& state = m_channels[channel];
    m_segmentPlaces[channel] = {.done = state.segmentPlayed,
                                .length = std::max(state.segmentLength, state.segmentPlayed + frames)};
    m_pMacroProcessor->Process(input, output, frames, channel, state.songPosition);
    m_segmentPlaces[channel] = {};
    state.segmentPlayed += frames;
    state.songPosition += frames;
    state.events.AdvanceFrames(frames);
}

void GestureEngine::ProcessPiece(std::span<float* const> channels, std::uint32_t first, std::uint32_t frames,
                                 SegmentStart start, std::uint32_t reach)
{
    FRACTAVO_EXPECT(channels.size() <= m_channels.size());
    if (start == SegmentStart::Here)
        m_pMacroProcessor->GetGestureProcessor().DrawPassedOver();
    for (std::uint32_t channel = 0; channel < channels.size(); ++channel)
    {
        if (float* samples = channels[channel])
            ProcessChunk(samples + first, frames, channel, start, reach);
    }
}

// Every piece of every channel comes through here, so it is part of ProcessPiece.
[[gnu::always_inline]] inline void GestureEngine::ProcessChunk(float* samples, std::uint32_t frames,
                                                               std::uint32_t channel, SegmentStart start,
                                                               std::uint32_t reach)
{
    FRACTAVO_EXPECT(frames <= kMaxChunkFrames && channel < m_channels.size());
    if (!m_bPlaying)
    {
        m_pMacroProcessor->ProcessStopped(samples, samples, frames, channel);
        return;
    }

    const bool justStarted = std::exchange(m_channels[channel].justStarted, false);
    if (m_channels[channel].events.IsEmpty())
    {
        // Nothing can fall due, and there is nothing to fade out for: the piece lies in one segment.
        m_pMacroProcessor->GetGestureProcessor().SetFadeOut(channel, {}, 0.0);
        if (start == SegmentStart::Here)
        {
            m_channels[channel].segmentPlayed = 0;
            m_channels[channel].segmentLength = reach;
        }
        if (frames > 0)
            Play(samples, samples, frames, channel);
        return;
    }
    ProcessWithEvents(samples, frames, channel, justStarted, start, reach);
}

// Apart, so that the usual way through ProcessChunk, with nothing due, keeps its registers.
[[gnu::noinline]] void GestureEngine::ProcessWithEvents(float* samples, std::uint32_t frames, std::uint32_t channel,
                                                        bool justStarted, SegmentStart start, std::uint32_t reach)
{
    Piece piece{.input = samples, .output = samples, .frames = frames, .channel = channel};
    ApplyDueEvents(piece, justStarted, start, reach);

    // Only where the segment was foreseen to end there: an event that falls due first, in this piece or in the rest of
    // the segment that the next block brings, leaves the fade-out whole.
    const checked_uint fadeOut = m_pMacroProcessor->GetFadeOutSamples(channel);
    const Channel& state = m_channels[channel];
    if (fadeOut.IsValid() && fadeOut.Value() > 0 && fadeOut.Value() < piece.frames &&
        state.segmentPlayed + fadeOut.Value() == state.segmentLength)
    {
        Render(piece, fadeOut.Value());
        BeginSegment(channel, reach - (frames - piece.frames), nullptr);
    }
    Render(piece, piece.frames);
}

checked_uint GestureEngine::FramesUntilStart(std::uint32_t channel, std::uint32_t frames) const
{
    FRACTAVO_EXPECT(channel < m_channels.size());
    const Channel& state = m_channels[channel];
    // Just after the transport starts, what is due in a piece happens at its start.
    if (!m_bPlaying || state.justStarted)
        return {};
    const checked_value<double> due = state.events.StartCountdown(state.songPosition, m_tempo);
    if (!due.IsValid() || !(due.Value() >= 1.0 && due.Value() < static_cast<double>(frames)))
        return {};
    return Truncate<std::uint32_t>(due.Value());
}

bool GestureEngine::BothChannelsMayDraw() const
{
    return m_bPlaying && m_pMacroProcessor->GetGestureProcessor().BothChannelsDraw();
}

checked_uint GestureEngine::FramesUntilDraw(std::uint32_t frames) const
{
    const XA_FV_GestureProcessor& gesture = m_pMacroProcessor->GetGestureProcessor();
    const bool repeatsDraw = gesture.BothChannelsDraw();
    std::uint32_t earliest = frames;
    for (std::uint32_t channel = 0; channel < m_channels.size(); ++channel)
    {
        const Channel& state = m_channels[channel];
        if (const checked_value<double> due =
                state.events.TimeUntilNext(state.songPosition, m_tempo, static_cast<double>(earliest));
            due.IsValid())
            earliest = Truncate<std::uint32_t>(due.Value());
        if (const checked_uint repeat = repeatsDraw ? gesture.FramesUntilRepeat(channel, earliest) : checked_uint();
            repeat.IsValid())
            earliest = repeat.Value();
    }
    return earliest < frames ? checked_uint(earliest) : checked_uint();
}

// Where the segment that begins here will end, unless a message comes first: where `next`, the first event due within
// its reach, falls due, or where the channel's fade-out ends, as ProcessChunk will cut it; else as far as it may reach.
void GestureEngine::BeginSegment(std::uint32_t channel, std::uint32_t reach, const GestureEvent* next)
{
    Channel& state = m_channels[channel];
    state.segmentPlayed = 0;
    state.segmentLength = reach;
    if (next)
    {
        state.segmentLength = Truncate<std::uint32_t>(next->timeUntilDue);
        return;
    }
    // A fade-out that ends here cuts nothing.
    const checked_uint fadeOut = m_pMacroProcessor->GetFadeOutSamples(channel);
    if (fadeOut.IsValid() && fadeOut.Value() > 0 && fadeOut.Value() < reach)
        state.segmentLength = fadeOut.Value();
}

// When the transport has just started, what is due in the piece happens at its very start. That holds once for each
// type of event: a step that is shorter than the piece would otherwise come due again for ever. Part of
// ProcessWithEvents, its only caller, which runs it for every piece with events.
[[gnu::always_inline]] inline void GestureEngine::ApplyDueEvents(Piece& piece, bool justStarted, SegmentStart start,
                                                                 std::uint32_t reach)
{
    Channel& channel = m_channels[piece.channel];
    const std::uint32_t frames = piece.frames;
    // Where a segment begins, one search looks as far as it may reach, which also foresees its end.
    const auto reachLeft = [&] { return std::max(reach - (frames - piece.frames), piece.frames); };
    const auto search = [&](SegmentStart here) {
        return channel.events.NextDue(channel.songPosition, m_tempo,
                                      here == SegmentStart::Here ? reachLeft() : piece.frames);
    };
    const auto inPiece = [&](GestureEvent* next) {
        return next && static_cast<double>(piece.frames) > next->timeUntilDue ? next : nullptr;
    };

    GestureEvent* next = search(start);
    const GestureEvent* pending = channel.events.PendingStartStop();
    XA_FV_GestureProcessor& gesture = m_pMacroProcessor->GetGestureProcessor();
    const checked_float countdown = channel.events.StopCountdown(channel.songPosition, m_tempo);
    gesture.SetFadeOut(piece.channel,
                       start == SegmentStart::Here ? countdown
                                                   : CarriedOn(gesture.GetFadeOut(piece.channel), countdown),
                       pending ? pending->late : 0.0);
    if (start == SegmentStart::Here)
        BeginSegment(piece.channel, reachLeft(), next);

    std::bitset<static_cast<std::size_t>(GestureEvent::Type::Count)> fired;
    for (GestureEvent* event = inPiece(next); event; event = inPiece(next))
    {
        const auto type = static_cast<std::size_t>(event->type);
        if (!justStarted || fired[type])
            Render(piece, Truncate<std::uint32_t>(event->timeUntilDue));
        fired[type] = true;
        m_applyingChannel = piece.channel;
        m_pMacroProcessor->ApplyEvent(*event);
        m_applyingChannel = {};
        next = search(SegmentStart::Here);
        BeginSegment(piece.channel, reachLeft(), next);
    }
}

[[gnu::always_inline]] inline void GestureEngine::Render(Piece& piece, std::uint32_t frames)
{
    if (frames == 0)
        return;
    Play(piece.input, piece.output, frames, piece.channel);

    piece.input += frames;
    piece.output += frames;
    piece.frames -= frames;
}

GestureEvent* GestureEngine::ScheduleEvent(const GestureEvent& event)
{
    if (event.channel >= m_channels.size())
        return nullptr;

    GestureEvent scheduled = event;
    Channel& channel = m_channels[event.channel];
    const double leastNotice = LeastNotice(event);
    if (event.timing == GestureEvent::Timing::OnGrid && leastNotice > 0.0)
    {
        const double untilLine = channel.events.UntilLine(event.noteValue, channel.songPosition, m_tempo);
        if (untilLine < leastNotice)
        {
            scheduled.timing = GestureEvent::Timing::InSamples;
            scheduled.timeUntilDue = leastNotice;
            scheduled.late = leastNotice - std::trunc(untilLine);
        }
    }
    else if (event.timing == GestureEvent::Timing::AfterNoteValue)
    {
        scheduled.timing = GestureEvent::Timing::InSamples;
        scheduled.timeUntilDue =
            std::max<double>(kShortestEventInterval, NoteValueToSamples(event.noteValue, m_tempo, m_sampleRate));
    }
    return channel.events.Insert(scheduled);
}

// A start that clears the echoes while they still ring gives them a whole crossfade to fade out in first, as a start
// gives a gesture that sounds; with less, they would stop in a sample where the line is cleared.
double GestureEngine::LeastNotice(const GestureEvent& event) const
{
    const bool cutsEchoes = event.type == GestureEvent::Type::StartStop &&
                            event.action == GestureEvent::Action::Start && StartClearsEchoes(event.slot) &&
                            m_pMacroProcessor->GetDelay().Rings();
    return cutsEchoes ? std::max(event.leastNotice, static_cast<double>(DeclickLength(m_sampleRate)))
                      : event.leastNotice;
}

void GestureEngine::TriggerSlot(std::uint32_t slot)
{
    if (slot >= kSlotCount)
        return;
    if (slot != m_loadedSlot || m_bLoadedSlotStale)
    {
        if (!StartedForAnotherChannelHere(slot))
            LoadSlot(slot);
        return;
    }

    NoteKindStart(slot);
    // The first repeat must already hear the switches that were waiting for one.
    ApplyQueuedGestureParams();
    m_pMacroProcessor->GetGestureProcessor().SetManualProgress({});
}

GestureEngine::KindStart* GestureEngine::KindStartOf(std::uint32_t slot)
{
    const KeyType type = Slot(slot).type;
    if (type != KeyType::Stutter && type != KeyType::Generator)
        return nullptr;
    return &m_kindStarts[type == KeyType::Stutter ? 0 : 1];
}

// The elements of the slot's kind hold what this start left in them, whether it loaded the slot or found it loaded.
void GestureEngine::NoteKindStart(std::uint32_t slot)
{
    if (KindStart* start = KindStartOf(slot))
    {
        *start = {.valid = m_applyingChannel.IsValid(), .slot = slot, .channel = m_applyingChannel.Value()};
        if (start->valid)
            start->songPosition = m_channels[start->channel].songPosition;
    }
}

// Each channel comes to a sample's starts in turn, and one channel's start can load a slot of the other kind between
// two of them: where a stutter gesture and a generator start on the same sample, the first channel's starts load both
// slots, or find one loaded already and load the other. The second channel must take the same way: the elements of
// each kind still hold what the first channel's start left in them, for its own start of the same gesture. Loading it
// again would reset the echoes and filters that the first channel has already played on from that sample, as far as
// the host's block or the engine's chunk went.
bool GestureEngine::StartedForAnotherChannelHere(std::uint32_t slot)
{
    const KindStart* start = KindStartOf(slot);
    if (!start || !start->valid || !m_applyingChannel.IsValid() || m_bLoadedSlotStale)
        return false;
    const std::uint32_t channel = m_applyingChannel.Value();
    return start->slot == slot && start->channel != channel && start->songPosition == m_channels[channel].songPosition;
}

bool GestureEngine::NextStartClearsEchoes(std::uint32_t channel) const
{
    const GestureEvent* next = m_channels[channel].events.PendingStartStop();
    return next && next->action == GestureEvent::Action::Start && StartClearsEchoes(next->slot);
}

bool GestureEngine::StartClearsEchoes(std::uint32_t slot) const
{
    if (slot >= kSlotCount || (slot == m_loadedSlot && !m_bLoadedSlotStale))
        return false;

    const GestureRecord& record = Slot(slot);
    if (record.type != KeyType::Stutter && record.type != KeyType::Empty)
        return false;
    const GestureSettings& loaded = record.type == KeyType::Stutter ? record : m_neutralGesture;
    return loaded.GetParam(kGestureDelaySwitch).Value() > 0.0f;
}

void GestureEngine::LoadSlot(std::uint32_t slot)
{
    m_loadedSlot = slot;
    m_bLoadedSlotStale = false;
    m_pendingParams.DropAdmitted();
    // The neutral settings replace the stutter elements' own, and silence the noise delay.
    for (KindStart& start : m_kindStarts)
        start.valid &= Slot(slot).type != KeyType::Empty;
    NoteKindStart(slot);

    switch (Slot(slot).type)
    {
    case KeyType::Stutter:
        m_pElements->ApplyStutterSettings(Slot(slot), m_tempo);
        break;
    case KeyType::Generator:
        m_pElements->ApplyGeneratorSettings(Slot(slot), GeneratorEchoes::LeftToTheStart);
        break;
    case KeyType::Empty:
        m_pElements->ApplyStutterSettings(m_neutralGesture, m_tempo);
        m_pElements->SilenceNoiseDelay();
        StopGesturing();
        break;
    }
}

void GestureEngine::SetBank(std::vector<GestureRecord>& records)
{
    if (records.size() != kSlotCount)
        return;
    m_slots.swap(records);
    m_bLoadedSlotStale = true;
    m_pendingParams.DropAdmitted();
    RefreshLengthList();
}

void GestureEngine::SetGesture(std::uint32_t slot, const GestureSettings& gesture)
{
    if (slot >= kSlotCount)
        return;
    static_cast<GestureSettings&>(EditSlot(slot)) = gesture;
    m_bLoadedSlotStale = true;
    if (slot == m_loadedSlot)
        RefreshLengthList();
}

// The live list belongs to the gesture that plays, which the slot shown in the editor need not be.
void GestureEngine::RefreshLengthList()
{
    if (Slot(m_loadedSlot).type == KeyType::Stutter)
        m_pMacroProcessor->GetGestureProcessor().GetLengthList().Load(Slot(m_loadedSlot).lengths, m_tempo);
}

void GestureEngine::SetGestureParam(const GestureParamChange& change)
{
    const auto& [slot, address, value] = change;
    if (slot >= kSlotCount || !GetElement(address.elementType, address.element))
        return;
    m_pElements->SetParam(address, value);
    StoreParam(change);

    // A delay's other values were not loaded while it was off.
    if (address == kGestureDelaySwitch)
        m_pElements->ApplyStutterSettings(Slot(slot), m_tempo);
    else if (address == kNoiseDelaySwitch)
        m_pElements->ApplyGeneratorSettings(Slot(slot), GeneratorEchoes::Cleared);
}

void GestureEngine::StoreParam(const GestureParamChange& change)
{
    const auto& [slot, address, value] = change;
    EditSlot(slot).SetParam(address, value);
    m_bLoadedSlotStale |= slot != m_loadedSlot;

    // An edit counts for a key that is down already.
    if (m_struckKeys[slot].type == Slot(slot).type)
        m_struckKeys[slot] = KeyOf(slot);
}

void GestureEngine::AdmitQueuedGestureParam()
{
    const checked_value<GestureParamChange> change = m_pendingParams.AdmitNext();
    if (change.IsValid() && change.Value().slot < kSlotCount)
        StoreParam(change.Value());
}

void GestureEngine::ApplyQueuedGestureParams()
{
    // The slot has the last word: a later command may have changed the parameter again.
    for (GestureParamChange change; m_pendingParams.PopAdmitted(change);)
    {
        if (change.slot < kSlotCount)
            SetGestureParam(
                {change.slot, change.address, Slot(change.slot).GetParam(change.address).ValueOr(change.value)});
    }
}

template <class Edit>
void GestureEngine::EditLengths(std::uint32_t slot, Edit edit)
{
    if (slot >= kSlotCount)
        return;
    LengthSnapshot& stored = EditSlot(slot).lengths;
    m_editedLengths.Load(stored, m_tempo);
    edit(m_editedLengths);
    m_editedLengths.Store(stored);

    if (slot == m_loadedSlot)
        RefreshLengthList();
}

void GestureEngine::AddZevizevLength(std::uint32_t slot, const ZevizevLength& length)
{
    EditLengths(slot, [&](XA_FV_LengthList& list) { list.Add(length, XA_FV_LengthList::Sort::Yes, m_tempo); });
}

void GestureEngine::RemoveZevizevLength(std::uint32_t slot, const ZevizevLength& length)
{
    EditLengths(slot, [&](XA_FV_LengthList& list) { list.Remove(length, m_tempo); });
}

void GestureEngine::SoloZevizevLength(std::uint32_t slot, const ZevizevLength& length)
{
    EditLengths(slot, [&](XA_FV_LengthList& list) { list.Solo(length, m_tempo); });
}

void GestureEngine::SetZevizevLengthIndexRange(std::uint32_t slot, const uint_range& range)
{
    EditLengths(slot, [&](XA_FV_LengthList& list) {
        list.SetStartIndex(range.start);
        list.SetEndIndex(range.end);
    });
}

void GestureEngine::SetCurrentGestureIndex(std::uint32_t slot)
{
    if (slot < kSlotCount)
        m_currentGesture = slot;
}

void GestureEngine::GetGestureMeter(checked_uint& current, bool& changed, bool& triggered)
{
    changed = std::exchange(m_bCurrentChanged, false) || !current.IsValid();
    triggered = std::exchange(m_bTriggered, false);
    current = m_currentGesture;
}

} // namespace DSP::Fractavo
