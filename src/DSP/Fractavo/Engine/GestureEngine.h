#pragma once

#include "DSP/Fractavo/Effects/Noise/NoiseHost.h"
#include "DSP/Fractavo/Engine/EngineLimits.h"
#include "DSP/Fractavo/Engine/PendingParamRing.h"
#include "DSP/Fractavo/Gesture/EventQueue.h"
#include "DSP/Fractavo/Gesture/ProgressMaster.h"
#include "DSP/Fractavo/Gesture/XA_FV_LengthList.h"
#include "Util/Object/noncopyable.h"
#include "Util/Object/uint_range.h"
#include "Util/System/Contract.h"

#include <array>
#include <memory>
#include <vector>

namespace DSP
{
class ElementImpl;
}

namespace DSP::Fractavo
{

class Fractavo;
class GestureElements;
class XA_FV_MacroProcessor;

/// Whether a piece of a chunk begins a segment, or goes on with one that the end of the host's last block cut short.
enum class SegmentStart
{
    Here,
    Earlier
};

/// Keeps the 128 gesture slots, turns notes into starts and stops, and applies every event at its exact sample.
///
/// One set of elements plays all gestures: a slot's settings are loaded into them when its gesture starts.
/// Audio thread, unless an operation says otherwise. Slots and notes above 127 are ignored.
class GestureEngine : noncopyable
{
public:
    explicit GestureEngine(Fractavo& owner);
    ~GestureEngine();

    /// Any thread; null for an element that does not exist. A UI-side write to one of these changes only its UI-side
    /// value: the audio side is fed by SetGestureParam.
    ElementImpl* GetElement(ElementType type, std::uint32_t index) const;
    ElementImpl* GetElementType0(std::uint32_t index) const { return GetElement(ElementType::Stutter, index); }
    ElementImpl* GetElementType1(std::uint32_t index) const { return GetElement(ElementType::Generator, index); }

    /// Any thread. An empty gesture whose lanes hold every element's defaults, and whose length list has no items.
    GestureRecord MakeElementDefaults() const;

    /// Before any audio runs. What the note of an empty slot loads is this gesture with its effects switched off.
    void SetPreviewGesture(const GestureSettings& defaultGesture);

    void NoteOn(std::uint32_t note);
    void NoteOff(std::uint32_t note);
    void StopGesturing();

    /// Before every block. The position is in samples, the tempo in beats per minute, the bar in beats.
    void SetTransport(bool playing, double position, double tempo, double barQuarters = kBeatsPerBar);

    /// One piece of a chunk, in place: at most kMaxChunkFrames from frame `first` of each of `channels`, which are no
    /// more than kMaxChannels; a null one is passed by. A segment that begins in the piece reaches no further than
    /// `reach` frames from its start: to the end of the chunk, or to a cut that the caller makes there; a message that
    /// comes first cuts it short.
    void ProcessPiece(std::span<float* const> channels, std::uint32_t first, std::uint32_t frames,
                      SegmentStart start = SegmentStart::Here, std::uint32_t reach = kMaxChunkFrames);

    /// The whole frames before the channel's first pending start, of a gesture or of the generator, if it falls within
    /// the next `frames` and past the first of them. A start may load settings and clear echoes that every channel
    /// plays with, so the caller cuts every channel's piece there: none may play a sample before it with what it loads.
    checked_uint FramesUntilStart(std::uint32_t channel, std::uint32_t frames) const;
    /// Whether both channels may draw numbers that they use from the random numbers that they share. The caller then
    /// cuts the pieces where FramesUntilDraw says.
    bool BothChannelsMayDraw() const;
    /// The frames before the next sample on which either channel may draw, if it falls within the next `frames`: an
    /// event, or a repeat's start. One channel plays a piece after the other, so whatever the host's cuts, they draw in
    /// the order of their samples only where no piece holds a draw past its first sample.
    checked_uint FramesUntilDraw(std::uint32_t frames) const;
    /// Asked for every piece, so it is inline.
    bool IsStartPending(std::uint32_t channel) const
    {
        FRACTAVO_EXPECT(channel < m_channels.size());
        return m_channels[channel].events.HasStart();
    }

    double GetSongPosition(std::uint32_t channel) const
    {
        FRACTAVO_EXPECT(channel < m_channels.size());
        return m_channels[channel].songPosition;
    }

    /// As EventQueue::Insert; null for a channel that the engine does not process.
    GestureEvent* ScheduleEvent(const GestureEvent& event);

    /// Makes sure that the elements hold the slot's settings.
    void TriggerSlot(std::uint32_t slot);

    /// Whether the start that the channel waits for loads a gesture that clears the gesture delay's echoes.
    bool NextStartClearsEchoes(std::uint32_t channel) const;
    /// Whether a start of the slot loads a gesture that clears them.
    bool StartClearsEchoes(std::uint32_t slot) const;

    /// Trades banks with the caller, who is left to free the old one off the audio thread. Ignores any size but 128.
    void SetBank(std::vector<GestureRecord>& records);
    void SetGesture(std::uint32_t slot, const GestureSettings& gesture);
    const GestureSettings& GetGesture(std::uint32_t slot) const { return Slot(slot); }

    /// Changes the slot and, at once, the live element, whichever slot that is playing.
    void SetGestureParam(const GestureParamChange& change);

    /// UI thread. False when too many changes are waiting already.
    bool QueueGestureParam(const GestureParamChange& change) { return m_pendingParams.Push(change); }

    /// Stores the oldest queued change in its slot. The live element follows at the next repeat.
    void AdmitQueuedGestureParam();
    void ApplyQueuedGestureParams();

    void AddZevizevLength(std::uint32_t slot, const ZevizevLength& length);
    void RemoveZevizevLength(std::uint32_t slot, const ZevizevLength& length);
    void SoloZevizevLength(std::uint32_t slot, const ZevizevLength& length);
    void SetZevizevLengthIndexRange(std::uint32_t slot, const uint_range& range);

    void SetCurrentGestureIndex(std::uint32_t slot);

    /// Tells what notes did since the last call. `changed` is also true when `current` comes in invalid.
    void GetGestureMeter(checked_uint& current, bool& changed, bool& triggered);

    XA_FV_MacroProcessor& GetMacroProcessor() const { return *m_pMacroProcessor; }

private:
    double LeastNotice(const GestureEvent& event) const;

    struct Channel
    {
        EventQueue events;
        double songPosition = 0.0;
        std::uint32_t segmentPlayed = 0; ///< since the last thing that cut the stream
        std::uint32_t segmentLength = 0; ///< from that cut to the next one foreseen
        bool justStarted = false;        ///< the transport started, and the channel has not run since
    };

    /// What is left of the piece.
    struct Piece
    {
        const float* input;
        float* output;
        std::uint32_t frames;
        std::uint32_t channel;
    };

    /// How a key starts and stops its gesture. The elements cannot tell: they may still hold another gesture.
    struct Key
    {
        KeyType type = KeyType::Empty;
        std::uint32_t grid = 0;
        std::uint32_t releaseMode = 0;
    };

    /// The piece of one channel.
    void ProcessChunk(float* samples, std::uint32_t frames, std::uint32_t channel, SegmentStart start,
                      std::uint32_t reach);
    /// The piece in place, handed over in its parts: a Piece by value would go on the stack, written in parts and
    /// read back whole, which stalls the call of every piece that has events.
    void ProcessWithEvents(float* samples, std::uint32_t frames, std::uint32_t channel, bool justStarted,
                           SegmentStart start, std::uint32_t reach);
    void ApplyDueEvents(Piece& piece, bool justStarted, SegmentStart start, std::uint32_t reach);
    void BeginSegment(std::uint32_t channel, std::uint32_t reach, const GestureEvent* next);
    void Render(Piece& piece, std::uint32_t frames);
    /// One segment of at least one frame, which moves the channel on.
    void Play(const float* input, float* output, std::uint32_t frames, std::uint32_t channel);
    /// Every slot reads as the empty record until a bank arrives or a slot is first edited.
    const GestureRecord& Slot(std::uint32_t slot) const;
    GestureRecord& EditSlot(std::uint32_t slot);
    void LoadSlot(std::uint32_t slot);
    struct KindStart;
    KindStart* KindStartOf(std::uint32_t slot);
    void NoteKindStart(std::uint32_t slot);
    bool StartedForAnotherChannelHere(std::uint32_t slot);
    void RefreshLengthList();
    void StoreParam(const GestureParamChange& change);
    void PassNote(std::uint32_t note, bool on);
    Key KeyOf(std::uint32_t slot) const;

    /// The slot's value of a choice parameter, or the live one if the slot's lane is too short to hold it.
    std::uint32_t ChoiceOf(std::uint32_t slot, ElementType type, std::uint32_t element, std::uint32_t param) const;

    template <class Edit>
    void EditLengths(std::uint32_t slot, Edit edit);

    std::unique_ptr<XA_FV_MacroProcessor> m_pMacroProcessor;
    std::unique_ptr<GestureElements> m_pElements;
    std::vector<Channel> m_channels;
    std::array<SegmentPlace, kMaxChannels> m_segmentPlaces{}; ///< of each channel's call while it runs

    /// Empty, with room for a whole bank, until the first bank or edit. The model sends its bank as soon as it is
    /// built, so 128 empty records written here would only be swapped away: 2 MB of fresh pages for each instance.
    std::vector<GestureRecord> m_slots;
    GestureRecord m_emptySlot;
    GestureSettings m_neutralGesture;
    XA_FV_LengthList m_editedLengths;
    PendingParamRing m_pendingParams;
    std::uint32_t m_loadedSlot = 0;
    bool m_bLoadedSlotStale = false;

    /// The last start of a stutter slot, or of a generator slot, by a channel, whether it loaded the slot or found it
    /// loaded: each kind has elements of its own.
    struct KindStart
    {
        bool valid = false;
        std::uint32_t slot = 0;
        std::uint32_t channel = 0;
        double songPosition = 0.0;
    };
    std::array<KindStart, 2> m_kindStarts;
    checked_uint m_applyingChannel; ///< whose event the macro processor applies

    /// Each key as it was last struck. Its slot may have been replaced by the time it is released.
    std::array<Key, kSlotCount> m_struckKeys;

    bool m_bPlaying = false;
    /// As the host gave it: in single precision the grid would drift off the host's by a sample within minutes.
    double m_tempo = kDefaultTempo;
    float m_sampleRate;

    std::uint32_t m_currentGesture = 0;
    bool m_bCurrentChanged = false;
    bool m_bTriggered = false;
};

} // namespace DSP::Fractavo
