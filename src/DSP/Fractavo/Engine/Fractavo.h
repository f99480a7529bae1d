#pragma once

#include "DSP/Element/ElementDispatcher.h"
#include "DSP/Fractavo/Engine/GestureEngine.h"
#include "DSP/Fractavo/Engine/MidiAssignment.h"
#include "DSP/Fractavo/Engine/MidiQueue.h"
#include "DSP/Fractavo/Engine/TriggeredPosition.h"

namespace DSP::GlobalFilter
{
class GlobalFilter;
}

namespace DSP::Fractavo
{

class StateProvider;

/// The effect's top element: MIDI and audio go in, through the gesture engine and then the global filter.
///
/// It has no parameters. The UI side changes it through the commands in Commands/, and reads it through the meters.
/// Audio thread, unless an operation says otherwise.
class Fractavo final : public ElementDispatcher<Fractavo>
{
public:
    /// Each is invalid while what it measures is not running on the first channel.
    struct ProgressValues
    {
        checked_float gesture;
        checked_float noise;
        checked_float repeatLength; ///< samples
    };

    /// Without a model, there is no state to save.
    Fractavo(StateProvider* model, ElementHost& host, std::uint32_t channelLayout, float sampleRate);
    ~Fractavo() override;

    // Any thread.
    GestureEngine& GetEngine() const { return *m_pEngine; }
    GlobalFilter::GlobalFilter& GetGlobalFilter() const { return *m_pGlobalFilter; }
    float GetTempo() const { return m_tempo.load(std::memory_order_relaxed); }

    // UI thread.
    bool HasVariableStateSize() const override { return true; }
    std::uint32_t GetStateSize() override;
    bool GetState(std::uint32_t size, std::uint8_t* bytes) override;
    bool SetState(std::uint32_t size, const std::uint8_t* bytes) override;

    /// UI thread. Like a SetGestureParamCommand, and in order with the commands, but heard only from the next repeat.
    void QueueGestureParam(const GestureParamChange& change);
    void ApplyQueuedGestureParams() { m_pEngine->ApplyQueuedGestureParams(); }

    /// Before every block. Ignored unless the position, in samples, is finite and the tempo finite and positive. The
    /// host's bar is `barQuarters` long; the position puts its bars at whole multiples of that length.
    void SetHostTransport(bool playing, double songPosition, double tempo, double barQuarters = kBeatsPerBar);

    void MidiInput(std::uint32_t count, const std::uint32_t* words, const std::uint32_t* offsets);

    /// The message takes effect at the start of the next block, whatever its offset.
    void BangMidi(const MIDIMessage& message);

    /// `control` is a MidiControl.
    void SetMidiAssignment(std::uint32_t control, const MidiAssignment& assignment);

    // What the commands ask of the engine.
    void SetBank(std::vector<GestureRecord>& records) { m_pEngine->SetBank(records); }
    void SetGesture(std::uint32_t slot, const GestureSettings& gesture) { m_pEngine->SetGesture(slot, gesture); }
    void SetGestureParam(const GestureParamChange& change) { m_pEngine->SetGestureParam(change); }
    void SetCurrentGestureIndex(std::uint32_t slot) { m_pEngine->SetCurrentGestureIndex(slot); }
    void AddZevizevLength(std::uint32_t slot, const ZevizevLength& length)
    {
        m_pEngine->AddZevizevLength(slot, length);
    }
    void RemoveZevizevLength(std::uint32_t slot, const ZevizevLength& length)
    {
        m_pEngine->RemoveZevizevLength(slot, length);
    }
    void SoloZevizevLength(std::uint32_t slot, const ZevizevLength& length)
    {
        m_pEngine->SoloZevizevLength(slot, length);
    }
    void SetZevizevLengthIndexRange(std::uint32_t slot, const uint_range& range)
    {
        m_pEngine->SetZevizevLengthIndexRange(slot, range);
    }
    void StopGesturing() { m_pEngine->StopGesturing(); }

    // What the meters read.
    void GetGestureMeter(checked_uint& current, bool& changed, bool& triggered)
    {
        m_pEngine->GetGestureMeter(current, changed, triggered);
    }
    ProgressValues GetProgressValues() const;
    void TakeTriggeredPositions(std::vector<checked_TriggeredPosition>& positions, std::uint32_t channel);
    checked_value<MIDIMessage> TakeLastMidiMessage();

private:
    void OnMidi(std::uint32_t count, const std::uint32_t* words, const std::uint32_t* offsets) override;
    void OnReset() override;
    void ProcessBlock(std::uint32_t frames, float** channels) override;

    void AddChildren();

    /// Frames `first` up to `end` of the block. Plays, and takes off the front, the messages that fall among them.
    /// Frames of the block: those to process, and where the chunk ends on the stream's grid, which may lie beyond.
    struct Chunk
    {
        std::uint32_t first;
        std::uint32_t end;
        std::uint32_t gridEnd;
    };

    void ProcessChunk(float** channels, const Chunk& chunk, std::span<const MIDIMessage>& messages, SegmentStart start);
    void ProcessBetweenMessages(float** channels, Chunk between, SegmentStart start);
    void ProcessInOrderOfDraws(float** channels, Chunk between, SegmentStart start);
    void ProcessBetweenDraws(float** channels, Chunk between, SegmentStart start);
    std::uint32_t ProcessUpToStart(float** channels, Chunk between, SegmentStart start);
    void ProcessPiece(float** channels, std::uint32_t first, std::uint32_t frames, SegmentStart start,
                      std::uint32_t reach);
    void ApplyEvent(const MIDIMessage& message);

    StateProvider* m_pModel;
    std::atomic<float> m_tempo = kDefaultTempo;
    std::unique_ptr<GestureEngine> m_pEngine;
    std::unique_ptr<GlobalFilter::GlobalFilter> m_pGlobalFilter;
    std::array<MidiAssignment, MidiControl::Count> m_assignments = {
        MidiAssignment::DefaultFor(MidiControl::GlobalFilter),
        MidiAssignment::DefaultFor(MidiControl::ProgressOverride)};
    bool m_bResetPending = false;
    std::uint64_t m_streamFrames = 0; ///< since the last reset
    MidiQueue m_hostMessages;
    std::vector<MIDIMessage> m_injectedMessages;
    checked_value<MIDIMessage> m_lastMessage;
};

} // namespace DSP::Fractavo
