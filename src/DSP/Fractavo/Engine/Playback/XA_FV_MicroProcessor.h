#pragma once

#include "DSP/Fractavo/Effects/XA_FV_JumpPan.h"
#include "DSP/Fractavo/Effects/XA_FV_MicroAmp.h"
#include "DSP/Fractavo/Engine/Playback/CarryRounder.h"
#include "DSP/Fractavo/Engine/Playback/GestureHost.h"
#include "DSP/Fractavo/Engine/Playback/XA_FV_BufferList.h"
#include "DSP/Fractavo/Engine/Playback/XA_FV_Position.h"
#include "DSP/Fractavo/Engine/TriggeredPosition.h"
#include "DSP/Fractavo/Gesture/ProgressMaster.h"
#include "DSP/Fractavo/Gesture/RepeatTimer.h"

namespace DSP::Fractavo
{

/// What the micro processor needs of the gesture that it plays the repeats of, and all that it asks of it: the
/// gesture's progress and tempo for the two effects that act repeat by repeat, and, at each repeat, its length, its
/// slice and the timer that counts it down. The gesture processor fills it; a test can stand in for it. Called per
/// segment and per repeat, never per sample. Where its tempo comes to answer otherwise, the host tells the micro
/// processor so through OnTempoChanged. Audio thread.
class MicroHost : public ProgressMaster
{
public:
    /// In samples, before rounding.
    virtual double CurrentRepeatLength(std::uint32_t channel) = 0;

    /// Replaces the channel's pending repeat boundary; the result counts down, and stays valid until the next push.
    virtual RepeatEvent* PushRepeatEvent(const RepeatEvent& event) = 0;

    virtual Slice ChooseSliceStart(std::uint32_t channel) const = 0;

    /// Whether the right channel is to play the left one's slice.
    virtual bool JumpsTogether() const = 0;
    /// Draws later what ChooseSliceStart would draw now, for a slice that is not played.
    virtual void PassOverSliceStart(std::uint32_t channel) = 0;

    virtual NoteValue GetGestureLength() const = 0;
    virtual bool IsGesturing(std::uint32_t channel) const = 0;

    /// A palindrome on its way back.
    virtual bool IsReversed(std::uint32_t channel) const = 0;
};

/// Plays the repeats of a stutter gesture: reads each slice from the capture buffer, softens its edges, and runs the
/// two effects that act repeat by repeat. Audio thread.
class XA_FV_MicroProcessor
{
public:
    /// Takes its format from `parent`, plays the repeats of `gesture`, and asks `owner` for the edits that wait for
    /// a repeat.
    XA_FV_MicroProcessor(const ElementImpl& parent, MicroHost& gesture, GestureHost& owner,
                         const XA_FV_BufferList& buffers);

    /// Renders more of the current repeat, no further than its end. `offset` counts the samples of the segment that
    /// the capture wrote before `output`'s first. Where a repeat fades in or out, or under another, it sets the flag
    /// of the frame in `fadeFlags`, when given one a frame. A pointer rather than a span, which would not fit in the
    /// registers left: every argument of this call, which comes with every run, is passed in one.
    void Process(float* output, std::uint32_t frames, std::uint32_t channel, std::uint32_t offset,
                 bool* fadeFlags = nullptr);

    /// Fixes the length and the slice of the next repeat, and schedules its end.
    void NewRepeat(std::uint32_t channel);

    /// Before a NewRepeat that cuts the current repeat short: it plays on under the next for a declick, fading out.
    void FadeOutUnderTheNext(std::uint32_t channel);

    /// Plays silence for `samples` in place of a repeat, with no slice chosen and no edit applied.
    void Rest(std::uint32_t channel, float samples);

    void StartCounting(std::uint32_t channel) { m_channels[channel].gestureCounter = 0u; }

    /// Where the gesture starts, on its grid line; every repeat after it is counted in samples from here.
    void CountFromStart(std::uint32_t channel)
    {
        m_channels[channel].startShift = m_buffers.GetChannelBuffer(channel).GetWriteShift(channel);
    }
    void ResetResidue(std::uint32_t channel) { m_channels[channel].rounder.Reset(); }

    /// The host calls it whenever its GetTempo comes to answer otherwise. The buffer's period, which depends on the
    /// tempo, is kept from call to call rather than asked for through the host each time; it is then worked out afresh.
    void OnTempoChanged() { m_bPeriodKnown = false; }

    /// Counts frames that were skipped, not rendered.
    void CatchUp(std::uint32_t channel, std::uint32_t frames)
    {
        if (m_channels[channel].gestureCounter.IsValid())
            m_channels[channel].gestureCounter = m_channels[channel].gestureCounter.Value() + frames;
    }

    /// The gesture's progress by the samples rendered since StartCounting.
    checked_float GetCountedProgress(std::uint32_t channel) const;

    /// In samples, before rounding; invalid while the first channel has no gesture.
    checked_float GetLastRepeatLength() const;

    /// Fills a vector of exactly kTriggeredPositionCount entries, and forgets them.
    void TakeTriggeredPositions(std::vector<checked_TriggeredPosition>& positions, std::uint32_t channel);

    XA_FV_MicroAmp& GetMicroAmp() { return m_microAmp; }
    XA_FV_JumpPan& GetJumpPan() { return m_jumpPan; }
    const double* GetMicroAmpStateField() const { return m_microAmp.GetStateField(); }
    bool IsMicroAmpActive() const { return m_microAmp.IsActive(); }

private:
    enum class WriteSide
    {
        Unknown,
        Behind, ///< or at it: the read hears the input as it is now
        Ahead   ///< it hears what the write is about to replace, the input of a bar ago
    };

    /// A repeat cut short, which fades out under the one that follows it.
    struct Outgoing
    {
        Slice slice;
        double elapsed = 0.0;
        double length = 0.0;
        std::uint32_t left = 0; ///< samples of its fade-out
    };

    /// Where a forward read's first sample lay from the capture's write when that was last worked out exactly, and
    /// what it was worked out from; a length of 0 where none was kept.
    struct Clearance
    {
        double begins = 0.0;   ///< the read's first sample, whole
        std::int64_t base = 0; ///< the sample that the write then put down, and the read's places ahead of it
        double period = 0.0;
        double drift = 0.0;      ///< how far the period lies from the length
        std::int64_t slack = 0;  ///< places by which the read may lie from where its samples alone would put it
        std::int64_t length = 0; ///< of the ring
    };

    struct Channel
    {
        const RepeatEvent* repeat = nullptr; ///< in the channel's timer, which counts it down
        Slice slice;
        bool resting = false;                ///< silent until the gesture's stop or the next start
        WriteSide side = WriteSide::Unknown; ///< of the capture's write point, where the repeat's first run began
        std::int64_t nudged = 0;             ///< samples by which the slice moved to stay on that side
        std::int64_t writeShift = 0;         ///< of the capture's write, as the last run of the repeat found it
        double meetingLag = 0.0;             ///< read-minus-write distance by which a backward fade is yet to move
        std::int64_t meetingShift = 0;       ///< of the capture's write, as the last backward run found it
        std::int64_t startShift = 0;         ///< of the capture's write where the gesture started
        Clearance clearance;
        Outgoing outgoing;
        CarryRounder rounder;
        checked_uint gestureCounter;
        std::array<checked_TriggeredPosition, kTriggeredPositionCount> triggered;
        std::size_t nextTriggered = 0;
    };

    double ToSamples(const NoteValue& value) const;
    static std::uint32_t SegmentLeft(const SegmentPlace& place);
    double BufferPeriod(const XA_FV_Buffer& buffer);
    double ReadPosition(const Channel& state, double elapsed) const;
    double StayOnItsSideOfTheWritePoint(Channel& state, const XA_FV_Buffer& buffer, std::uint32_t channel,
                                        std::uint32_t offset, double period);
    static bool StaysClear(const Clearance& clearance, WriteSide side, double begins, std::int64_t written,
                           double period, std::int64_t length);
    static Clearance ClearanceOf(std::int64_t ahead, double begins, std::int64_t written, double period,
                                 std::int64_t length);
    static std::int64_t FollowTheWrite(WriteSide side, std::int64_t ahead, std::int64_t writeMoved,
                                       const XA_FV_Buffer& buffer);
    void FadeEdges(std::span<float> run, std::uint32_t played, std::uint32_t length, std::span<bool> fades) const;
    void FadeAtWritePoint(std::span<float> run, double position, std::uint32_t channel, std::uint32_t offset,
                          std::span<bool> fades, Channel* state = nullptr) const;
    static double TakeUpLag(double lag, double samples);
    float FadeInAt(double x) const;
    void RememberForMeter(std::uint32_t channel);
    void AddOutgoing(float* output, std::uint32_t frames, std::uint32_t channel, std::uint32_t offset,
                     std::uint32_t runDone, checked_float segmentProgress, std::span<bool> fades);

    GestureHost& m_owner;
    MicroHost& m_gesture;
    const XA_FV_BufferList& m_buffers;
    const float m_sampleRate;
    XA_FV_JumpPan m_jumpPan;
    XA_FV_MicroAmp m_microAmp;
    std::vector<float> m_fadeIn;
    std::array<float, kMaxChunkFrames> m_outgoing{};
    checked_float m_lastRepeatLength;
    std::array<Channel, kMaxChannels> m_channels;
    bool m_bPeriodKnown = false; ///< cleared where the tempo changes
    NoteValue m_periodValue;     ///< of the buffer that the period was worked out for
    double m_period = 0.0;
};

} // namespace DSP::Fractavo
