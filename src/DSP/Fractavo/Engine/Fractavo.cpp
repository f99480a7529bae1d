#include "DSP/Fractavo/Engine/Fractavo.h"

#include "DSP/Fractavo/Engine/Commands/EditCommands.h"
#include "DSP/Fractavo/Engine/Playback/XA_FV_MacroProcessor.h"
#include "DSP/Fractavo/Engine/StateProvider.h"
#include "DSP/GlobalFilter/GlobalFilter.h"

#include <cmath>

namespace DSP::Fractavo
{
namespace
{

/// Holds a queued change's place among the commands.
class AdmitQueuedParamCommand final : public ElementCommand
{
public:
    explicit AdmitQueuedParamCommand(GestureEngine& engine) : m_engine(engine) {}

    bool Execute() override
    {
        m_engine.AdmitQueuedGestureParam();
        return false;
    }

private:
    GestureEngine& m_engine;
};

// A pitch wheel at rest sends 8192 of 16383, a hair off the middle.
float SnapToCentre(float position)
{
    constexpr float kCentre = GlobalFilter::GlobalFilter::kCentre;
    constexpr float kTolerance = 0.0001f;
    return std::abs(position - kCentre) < kTolerance ? kCentre : position;
}

} // namespace

Fractavo::Fractavo(StateProvider* model, ElementHost& host, std::uint32_t channelLayout, float sampleRate)
    : ElementDispatcher(host, "Fractavo", channelLayout, sampleRate),
      m_pModel(model),
      m_pEngine(std::make_unique<GestureEngine>(*this)),
      m_pGlobalFilter(std::make_unique<GlobalFilter::GlobalFilter>(*this))
{
    SetNumParams(this, 0, 0, 0);
    m_injectedMessages.reserve(kMaxPendingMidi);
    AddChildren();
}

Fractavo::~Fractavo() = default;

void Fractavo::AddChildren()
{
    using namespace StutterElement;
    for (const Index index : {AmpEnvelope, Delay, Bandpass, Crusher, GestureProcessor, Highpass, JumpPan, Lofi, Lowpass,
                              MicroAmp, Position})
        AddChild(*m_pEngine->GetElementType0(index));
    AddChild(*m_pEngine->GetElementType1(GeneratorElement::Noise));
    AddChild(*m_pGlobalFilter);
}

std::uint32_t Fractavo::GetStateSize()
{
    return m_pModel ? m_pModel->StateSize() : 0;
}

bool Fractavo::GetState(std::uint32_t size, std::uint8_t* bytes)
{
    return m_pModel && m_pModel->GetState(size, bytes);
}

bool Fractavo::SetState(std::uint32_t size, const std::uint8_t* bytes)
{
    return m_pModel && m_pModel->SetState(size, bytes);
}

void Fractavo::QueueGestureParam(const GestureParamChange& change)
{
    if (m_pEngine->QueueGestureParam(change))
        PostCommand(std::make_unique<AdmitQueuedParamCommand>(*m_pEngine));
    else
        PostCommand(std::make_unique<SetGestureParamCommand>(*this, change));
}

void Fractavo::SetHostTransport(bool playing, double songPosition, double tempo, double barQuarters)
{
    const auto singleTempo = static_cast<float>(tempo);
    if (!std::isfinite(songPosition) || !std::isnormal(singleTempo) || tempo < 0.0)
        return;
    m_tempo.store(singleTempo, std::memory_order_relaxed);
    m_pEngine->SetTransport(playing, songPosition, tempo, barQuarters);
}

void Fractavo::MidiInput(std::uint32_t count, const std::uint32_t* words, const std::uint32_t* offsets)
{
    for (std::uint32_t i = 0; i < count; ++i)
        m_hostMessages.Add(MIDIMessage::FromWord(words[i], offsets[i]));
}

void Fractavo::BangMidi(const MIDIMessage& message)
{
    if (m_injectedMessages.size() < kMaxPendingMidi)
        m_injectedMessages.push_back(message);
}

void Fractavo::SetMidiAssignment(std::uint32_t control, const MidiAssignment& assignment)
{
    if (control < m_assignments.size())
        m_assignments[control] = assignment;
}

Fractavo::ProgressValues Fractavo::GetProgressValues() const
{
    XA_FV_MacroProcessor& macro = m_pEngine->GetMacroProcessor();
    return {.gesture = macro.GetGestureProcessor().GetProgress(kLeft, 0),
            .noise = macro.GetNoise().GetProgress(kLeft, 0),
            .repeatLength = macro.GetGestureProcessor().GetMicroProcessor().GetLastRepeatLength()};
}

void Fractavo::TakeTriggeredPositions(std::vector<checked_TriggeredPosition>& positions, std::uint32_t channel)
{
    m_pEngine->GetMacroProcessor().GetGestureProcessor().GetMicroProcessor().TakeTriggeredPositions(positions, channel);
}

checked_value<MIDIMessage> Fractavo::TakeLastMidiMessage()
{
    return std::exchange(m_lastMessage, {});
}

void Fractavo::OnMidi(std::uint32_t count, const std::uint32_t* words, const std::uint32_t* offsets)
{
    MidiInput(count, words, offsets);
}

void Fractavo::OnReset()
{
    m_pEngine->StopGesturing();
    m_hostMessages.Clear();
    m_streamFrames = 0;
    m_bResetPending = true;
}

void Fractavo::ProcessBlock(std::uint32_t frames, float** channels)
{
    if (std::exchange(m_bResetPending, false))
    {
        m_pEngine->GetElementType0(StutterElement::Delay)->Reset();
        m_pEngine->GetElementType1(GeneratorElement::Delay)->Reset();
    }

    for (const MIDIMessage& message : m_injectedMessages)
        ApplyEvent(message);
    m_injectedMessages.clear();

    // The chunks lie on a grid of the stream, not of the block: wherever the host cuts, a chunk ends at the same
    // sample, and the first chunk of a block may be the rest of one that the last block began.
    std::span<const MIDIMessage> messages = m_hostMessages.InPlayingOrder();
    const auto intoChunk = static_cast<std::uint32_t>(m_streamFrames % kMaxChunkFrames);
    SegmentStart start = intoChunk == 0 ? SegmentStart::Here : SegmentStart::Earlier;
    for (std::uint32_t first = 0, end = kMaxChunkFrames - intoChunk; first < frames;
         first = end, end += kMaxChunkFrames, start = SegmentStart::Here)
        ProcessChunk(channels, {.first = first, .end = std::min(end, frames), .gridEnd = end}, messages, start);
    m_hostMessages.Clear();
    m_streamFrames += frames;

    m_pGlobalFilter->Process(frames, channels);
}

// Every chunk passes through here, so it is part of ProcessBlock.
[[gnu::always_inline]] inline void Fractavo::ProcessChunk(float** channels, const Chunk& chunk,
                                                          std::span<const MIDIMessage>& messages, SegmentStart start)
{
    std::uint32_t done = chunk.first;
    for (; !messages.empty() && messages.front().sampleOffset < chunk.end; messages = messages.subspan(1))
    {
        MIDIMessage message = messages.front();
        ProcessBetweenMessages(channels, {.first = done, .end = message.sampleOffset, .gridEnd = chunk.gridEnd}, start);
        done = message.sampleOffset;
        start = SegmentStart::Here;

        message.sampleOffset -= chunk.first;
        ApplyEvent(message);
    }
    ProcessBetweenMessages(channels, {.first = done, .end = chunk.end, .gridEnd = chunk.gridEnd}, start);
}

// Every piece of every channel passes through here.
inline void Fractavo::ProcessPiece(float** channels, std::uint32_t first, std::uint32_t frames, SegmentStart start,
                                   std::uint32_t reach)
{
    m_pEngine->ProcessPiece({channels, std::min(GetNumChannels(), kMaxChannels)}, first, frames, start, reach);
}

// Both channels draw from the C library's one generator, so each number goes to the channel that draws it first. Each
// piece is played by the left channel and then by the right, and a piece that held a draw of the right channel before
// one of the left would give the two each other's numbers; where the host cuts, a piece ends sooner, and the numbers
// would go the other way. So too where one channel takes a number that the other drew. Where both may draw numbers
// that they use, the frames are cut into pieces at every sample on which either may draw, and each of those is a piece
// of its own: the channels then draw in the order of their samples, the left one first on the same sample, as in
// blocks of one frame.
[[gnu::always_inline]] inline void Fractavo::ProcessBetweenMessages(float** channels, Chunk between, SegmentStart start)
{
    if (m_pEngine->BothChannelsMayDraw()) [[unlikely]]
        ProcessInOrderOfDraws(channels, between, start);
    else
        ProcessBetweenDraws(channels, between, start);
}

// Apart, so that the usual way through ProcessBetweenMessages keeps its registers. The pieces after the first go on
// with the segment, as after a cut of the host's.
[[gnu::noinline]] void Fractavo::ProcessInOrderOfDraws(float** channels, Chunk between, SegmentStart start)
{
    while (between.first < between.end)
    {
        const std::uint32_t left = between.end - between.first;
        const checked_uint draw = m_pEngine->FramesUntilDraw(left);
        const std::uint32_t frames = draw.IsValid() ? std::max(draw.Value(), 1u) : left;
        ProcessBetweenDraws(channels,
                            {.first = between.first, .end = between.first + frames, .gridEnd = between.gridEnd}, start);
        between.first += frames;
        start = SegmentStart::Earlier;
    }
}

// A start or stop changes what both channels share, so both must have faded out before either goes on: the frames
// between two messages are cut into pieces where the left channel's fade-out ends. A start loads what both channels
// play with, and may clear both channels' echoes, also where nothing sounds that fades out before it: so both play up
// to it before the left one takes it up, and the right one plays none of the samples before its own start with the
// settings and the echoes that it loads.
[[gnu::always_inline]] inline void Fractavo::ProcessBetweenDraws(float** channels, Chunk between, SegmentStart start)
{
    if (m_pEngine->IsStartPending(kLeft)) [[unlikely]]
    {
        if (const std::uint32_t played = ProcessUpToStart(channels, between, start); played > 0)
        {
            between.first += played;
            start = SegmentStart::Here;
        }
    }

    const checked_uint fadeOut = m_pEngine->GetMacroProcessor().GetFadeOutSamples(kLeft);
    const std::uint32_t toGrid = between.gridEnd - between.first;
    if (fadeOut.IsValid() && fadeOut.Value() < between.end - between.first)
    {
        ProcessPiece(channels, between.first, fadeOut.Value(), start, fadeOut.Value());
        between.first += fadeOut.Value();
        start = SegmentStart::Here;
        ProcessPiece(channels, between.first, between.end - between.first, start, between.gridEnd - between.first);
        return;
    }
    const std::uint32_t reach = fadeOut.IsValid() && fadeOut.Value() > 0 ? std::min(fadeOut.Value(), toGrid) : toGrid;
    ProcessPiece(channels, between.first, between.end - between.first, start, reach);
}

// Apart, so that the usual way through ProcessBetweenMessages keeps its registers. Answers the frames played.
[[gnu::noinline]] std::uint32_t Fractavo::ProcessUpToStart(float** channels, Chunk between, SegmentStart start)
{
    const checked_uint toStart = m_pEngine->FramesUntilStart(kLeft, between.end - between.first);
    if (!toStart.IsValid())
        return 0;
    ProcessBetweenDraws(
        channels, {.first = between.first, .end = between.first + toStart.Value(), .gridEnd = between.gridEnd}, start);
    return toStart.Value();
}

void Fractavo::ApplyEvent(const MIDIMessage& message)
{
    if (message.type == MIDIMessage::NoteOn && message.data2 != 0)
        m_pEngine->NoteOn(message.data1);
    else if (message.type == MIDIMessage::NoteOn || message.type == MIDIMessage::NoteOff)
        m_pEngine->NoteOff(message.data1);

    if (const MidiAssignment& filter = m_assignments[MidiControl::GlobalFilter]; filter.Matches(message))
        m_pGlobalFilter->SetFloatParam(ParamSide::Audio, GlobalFilterParam::Position,
                                       SnapToCentre(filter.ValueOf(message)));
    if (const MidiAssignment& progress = m_assignments[MidiControl::ProgressOverride]; progress.Matches(message))
        m_pEngine->GetMacroProcessor().GetGestureProcessor().SetManualProgress(progress.ValueOf(message));

    m_lastMessage = message;
}

} // namespace DSP::Fractavo
