#pragma once

#include "DSP/Fractavo/Effects/NoteMessage.h"
#include "DSP/Fractavo/Effects/XA_FV_AmpEnvelope.h"
#include "DSP/Fractavo/Effects/XA_FV_Crusher.h"
#include "DSP/Fractavo/Effects/XA_FV_Highpass.h"
#include "DSP/Fractavo/Effects/XA_FV_Lofi.h"
#include "DSP/Fractavo/Effects/XA_FV_Lowpass.h"
#include "DSP/Fractavo/Engine/Playback/Crossfade.h"
#include "DSP/Fractavo/Engine/Playback/DcBlocker.h"
#include "DSP/Fractavo/Engine/Playback/GestureHost.h"
#include "DSP/Fractavo/Engine/Playback/LengthWalk.h"
#include "DSP/Fractavo/Engine/Playback/SweepProgress.h"
#include "DSP/Fractavo/Engine/Playback/XA_FV_MicroProcessor.h"
#include "DSP/Fractavo/Gesture/GestureEvent.h"
#include "DSP/Fractavo/Gesture/ProgressMaster.h"
#include "DSP/Fractavo/Gesture/XA_FV_LengthList.h"
#include "Util/System/Contract.h"

namespace DSP::Fractavo
{

/// Runs stutter gestures, and tells their effects the progress.
///
/// Each channel has three clocks. The gesture's length paces the progress; steps choose the stutter length; and at
/// every repeat boundary the micro processor begins a repeat of whichever length is current. Times are samples.
/// Audio thread.
class XA_FV_GestureProcessor final : public Effect<XA_FV_GestureProcessor>, public MicroHost
{
public:
    /// How the key's own gesture starts and stops. Until it has started, the parameters are still another gesture's.
    struct KeySettings
    {
        std::uint32_t grid = Grid::Eighth;
        std::uint32_t releaseMode = ReleaseMode::OnGrid;
    };

    /// Takes its format from `parent`. Does not call `owner` yet.
    XA_FV_GestureProcessor(const ElementImpl& parent, GestureHost& owner, const XA_FV_BufferList& buffers);

    /// Replaces the live input in `buffer` with the repeats, then runs the effects. Only while the channel gestures, as
    /// the first part of a call that ends with EndCall. The effects ask for the segment's progress, and for the
    /// progress where the segment ends, several times in a call: from here on, each is worked out at the first
    /// question and kept until the call ends, or until something that it comes from changes.
    void Process(float* buffer, std::uint32_t frames, std::uint32_t channel);

    /// Where a segment begins on the channel, before anything asks for its progress: the progress kept from the
    /// segment before goes.
    void BeginSegment(std::uint32_t channel)
    {
        if (channel < kMaxChannels)
            m_segmentBegan[channel] = {};
    }

    /// After the last question of the call that Process began: the progress that the call kept goes.
    void EndCall(std::uint32_t channel)
    {
        FRACTAVO_EXPECT(channel < kMaxChannels);
        CallProgress& call = m_callProgress[channel];
        call.inCall = call.segmentKnown = call.atOffsetKnown = false;
    }

    void NoteEvent(const NoteMessage& message, const KeySettings& key);
    void ApplyEvent(GestureEvent& event);

    /// At once, without a fade.
    void StopChannel(std::uint32_t channel);

    void SetTransport(bool playing, double tempo);

    // The crossfade with the live input; see Crossfade. `late` tells by how many samples the pending start or stop
    // missed its line.
    void SetFadeOut(std::uint32_t channel, checked_float untilEvent, double late)
    {
        FRACTAVO_EXPECT(channel < kMaxChannels);
        m_channels[channel].crossfade.SetFadeOut(untilEvent);
        m_channels[channel].late = late;
    }
    checked_float GetFadeOut(std::uint32_t channel) const
    {
        FRACTAVO_EXPECT(channel < kMaxChannels);
        return m_channels[channel].crossfade.GetFadeOut();
    }
    bool IsCrossfading(std::uint32_t channel, std::uint32_t frames) const
    {
        FRACTAVO_EXPECT(channel < kMaxChannels);
        return m_channels[channel].crossfade.IsFading(frames, GetSegmentPlace(channel).done);
    }
    /// `done` as in the call's SegmentPlace.
    void AdvanceCrossfade(std::uint32_t channel, std::uint32_t frames, std::uint32_t done)
    {
        FRACTAVO_EXPECT(channel < kMaxChannels);
        m_channels[channel].crossfade.Advance(frames, m_channels[channel].gesturing ? 1.0f : 0.0f, done);
    }
    float CrossfadeGain(std::uint32_t channel, std::uint32_t offset) const
    {
        FRACTAVO_EXPECT(channel < kMaxChannels);
        return m_channels[channel].crossfade.GainAt(offset, IsGesturing(channel) ? 1.0f : 0.0f,
                                                    GetSegmentPlace(channel).done);
    }
    /// The gain with which the last call faded the gesture's own path in at `offset`, before its effects; 1 where it
    /// did not. The mix gives the dry input the same gain there, and the gesture's output what is left of the share.
    float CarriedGain(std::uint32_t offset) const
    {
        FRACTAVO_EXPECT(offset < kMaxChunkFrames);
        return m_carriedGains[offset];
    }
    /// What the mix still gives the gesture's output at `offset`, so that with CarriedGain it comes to the share: all
    /// of it where the gesture carries none, and where a fade-out meets the fade-in, the part by which it turns the
    /// share down below the fade-in.
    float GainLeftToMix(std::uint32_t channel, std::uint32_t offset) const
    {
        const float carried = CarriedGain(offset);
        const float gain = CrossfadeGain(channel, offset);
        if (carried >= 1.0f)
            return gain;
        return carried > 0.0f ? std::min(1.0f, gain / carried) : 0.0f;
    }

    /// A valid value takes the place of the progress until an invalid one releases it.
    void SetManualProgress(const checked_float& progress)
    {
        m_manualProgress = progress;
        ForgetCallProgress();
    }
    const checked_float& GetManualProgress() const { return m_manualProgress; }

    checked_float GetProgress(std::uint32_t channel, std::uint32_t offset) override;
    checked_float GetSegmentProgress(std::uint32_t channel) override;
    bool IsProgressOverridden() const override { return m_manualProgress.IsValid(); }
    float GetTempo() const override { return static_cast<float>(m_tempo); }

    bool IsGesturing(std::uint32_t channel) const override
    {
        return channel < kMaxChannels && m_channels[channel].gesturing;
    }
    bool IsReversed(std::uint32_t channel) const override { return m_channels[channel].backward; }
    bool IsDryActive() const { return IsOn(GestureParam::DryActive); }
    /// On from the start. Tests that follow each sample of a ramp through the repeats turn it off, since the filter
    /// would keep each output sample from naming its input sample.
    void SetDcBlocking(bool block) { m_bBlockDc = block; }
    NoteValue GetGestureLength() const override;

    // For the micro processor and the position element.
    double CurrentRepeatLength(std::uint32_t channel) override;
    RepeatEvent* PushRepeatEvent(const RepeatEvent& event) override
    {
        return m_channels[event.channel].repeatTimer.Push(event);
    }
    Slice ChooseSliceStart(std::uint32_t channel) const override { return m_position.ChooseSliceStart(channel); }
    bool JumpsTogether() const override { return m_position.JumpsTogether(); }
    void PassOverSliceStart(std::uint32_t channel) override { m_position.PassOverSliceStart(channel); }
    void DrawPassedOver() { m_position.DrawPassedOver(); }

    /// Whether both channels use numbers drawn from the C library's random numbers, which they share: where each
    /// chooses its own slice at random, or where the steps are "Random", in which the master channel draws the length
    /// and the other one takes it at its own step, which may fall a sample before or after the master's. Where the
    /// slices jump together, the right channel puts off its draw for a slice that it does not play. Asked for every
    /// chunk.
    bool BothChannelsDraw() const
    {
        return (m_position.ChoosesAtRandom() && !m_position.JumpsTogether()) ||
               m_choices[GestureParam::StepMode] == StepMode::Random;
    }
    /// Frames until the channel's next repeat begins, if it plays repeats and one begins within `frames`. Asked for
    /// every chunk where the repeats may draw, so it is inline.
    checked_uint FramesUntilRepeat(std::uint32_t channel, std::uint32_t frames) const
    {
        if (!IsGesturing(channel) || !IsOn(GestureParam::ZevizevActive))
            return {};
        const RepeatEvent* boundary = m_channels[channel].repeatTimer.NextDue(static_cast<double>(frames));
        return boundary ? checked_uint(Truncate<std::uint32_t>(boundary->timeUntilDue)) : checked_uint();
    }
    const NoteValue& GetBufferLengthNoteValue(std::uint32_t channel) const
    {
        return m_buffers.GetChannelNoteValue(channel);
    }

    const double* GetMicroAmpStateField() const { return m_microProcessor.GetMicroAmpStateField(); }
    bool IsMicroAmpActive() const { return m_microProcessor.IsMicroAmpActive(); }

    XA_FV_LengthList& GetLengthList() { return m_lengths; }
    XA_FV_MicroProcessor& GetMicroProcessor() { return m_microProcessor; }
    XA_FV_Position& GetPosition() { return m_position; }
    XA_FV_AmpEnvelope& GetAmpEnvelope() { return m_ampEnvelope; }
    XA_FV_Crusher& GetCrusher() { return m_crusher; }
    XA_FV_Lofi& GetLofi() { return m_lofi; }
    XA_FV_Lowpass& GetLowpass() { return m_lowpass; }
    XA_FV_Highpass& GetHighpass() { return m_highpass; }
    SweepProgress& GetSweepProgress() { return m_sweepProgress; }

private:
    checked_float ProgressAfter(std::uint32_t channel, double offset) const;
    checked_float WorkOutProgress(std::uint32_t channel, std::uint32_t offset);
    checked_float WorkOutSegmentProgress(std::uint32_t channel);

    /// What a channel's call has been told so far.
    struct CallProgress
    {
        bool inCall = false;
        bool segmentKnown = false;
        bool atOffsetKnown = false;
        std::uint32_t offset = 0;
        checked_float segment;
        checked_float atOffset;
    };
    /// Called by whatever changes what the progress comes from. A call that has begun stays one.
    void ForgetCallProgress()
    {
        for (CallProgress& call : m_callProgress)
            call.segmentKnown = call.atOffsetKnown = false;
    }
    /// Held by a change that asks for the progress on its way: the answers kept go as it begins and again as it ends,
    /// since what it worked out in between may stand on the state it then left behind.
    class ChangingProgress
    {
    public:
        explicit ChangingProgress(XA_FV_GestureProcessor& processor) : m_processor(processor)
        {
            m_processor.ForgetCallProgress();
        }
        ~ChangingProgress() { m_processor.ForgetCallProgress(); }
        ChangingProgress(const ChangingProgress&) = delete;
        ChangingProgress& operator=(const ChangingProgress&) = delete;

    private:
        XA_FV_GestureProcessor& m_processor;
    };
    static constexpr double kInitialStutterLength = 100.0;

    struct Channel
    {
        explicit Channel(float sampleRate) : crossfade(DeclickLength(sampleRate)), dcBlocker(sampleRate) {}

        bool gesturing = false;
        bool backward = false; ///< a palindrome on its way back
        bool stopAtLengthEnd = false;
        bool ended = false; ///< and waiting for the other channel, before the effects are reset
        bool masterCandidate = false;
        GestureEvent* lengthEvent = nullptr; ///< in the engine's queue, which counts it down
        GestureEvent* stepEvent = nullptr;   ///< likewise
        double stutterLength = kInitialStutterLength;
        double late = 0.0;     ///< samples by which the pending start or stop missed its line
        bool caughtUp = false; ///< the gesture started late, in the middle of its first repeat
        checked_float endedAt; ///< the progress at which the last cycle ended
        checked_float heldAt;  ///< in place of the progress, while a release on the line fades the gesture out
        bool stuck = false;    ///< at full progress from the end of its length, until the next start
        LengthWalk walk;
        CarryRounder stepRounder;
        RepeatTimer repeatTimer;
        Crossfade crossfade;
        DcBlocker dcBlocker; ///< on the repeats
    };

    void AddParams();
    void OnDryActiveChanged(std::uint32_t index, bool active);
    void OnPalindromeChanged(std::uint32_t index, bool palindrome);

    void RenderRepeats(float* buffer, std::uint32_t frames, std::uint32_t channel);
    void FadeInFromRest(float* buffer, std::uint32_t frames, std::uint32_t channel);
    void RunEffects(float* buffer, std::uint32_t frames, std::uint32_t channel);
    /// The lo-fi and the crusher, which hold their settings for the segment.
    void RunHolds(float* buffer, std::uint32_t frames, std::uint32_t channel, checked_float segmentProgress);

    void OnKeyDown(std::uint32_t note, const KeySettings& key);
    void OnKeyUp(const KeySettings& key);
    void SetStopAtLengthEnd(bool stop);
    void ScheduleStart(std::uint32_t note, std::uint32_t grid);

    /// Without a grid, as soon as the crossfade allows.
    void ScheduleStop(checked_uint grid);

    /// On the grid, unless a sounding gesture would have no time to fade out before the line.
    void ScheduleOnAllChannels(GestureEvent event);
    double NoticeToFadeOut(std::uint32_t channel) const;
    void EndWithTheCycleJustEnded(std::uint32_t channel, const GestureEvent& stop);

    void OnStartStopEvent(GestureEvent& event);
    void OnLengthEvent(GestureEvent& event);
    void OnStepEvent(GestureEvent& event);
    void OnStepEvent(std::uint32_t channel);
    void StartChannel(std::uint32_t channel, std::uint32_t slot, double late);
    void CatchUp(std::uint32_t channel, double samples);
    void FadeOutAndStop(std::uint32_t channel);
    bool IsFadingOut(std::uint32_t channel) const;
    checked_float PastItsLine(std::uint32_t channel, std::uint32_t offset) const;
    void EndChannel(std::uint32_t channel);
    void ScheduleLengthEnd(std::uint32_t channel);
    void BeginCycle(std::uint32_t channel);
    void TurnAround(std::uint32_t channel);

    double ChooseStutterLength(std::uint32_t channel);
    double StepDuration(std::uint32_t channel);
    double FreeStepLength(std::uint32_t channel);
    double SweepLength(double curveValue, double startLength, double endLength) const;

    std::span<Channel> ChannelsInUse() { return std::span(m_channels).first(std::min(GetNumChannels(), kMaxChannels)); }

    GestureHost& m_owner;
    const XA_FV_BufferList& m_buffers;
    double m_tempo = kDefaultTempo;
    bool m_bPlaying = false;

    float m_stepTimeAlpha = 0.0f;
    float m_lengthAlpha = 0.0f;
    std::array<std::uint32_t, GestureParam::UIntCount> m_choices{};

    std::array<Channel, kMaxChannels> m_channels;
    std::uint32_t m_masterChannel = kLeft; ///< draws the random lengths for both
    std::uint32_t m_currentNote = 0;
    bool m_bNoteHeld = false;
    bool m_bBlockDc = true;
    checked_float m_manualProgress;
    std::array<CallProgress, kMaxChannels> m_callProgress{};
    /// The progress where the current segment began, as its first call found it: where a host's block ends inside a
    /// segment, the later calls are told the same, even where the length's count stood still in between.
    std::array<checked_float, kMaxChannels> m_segmentBegan{};
    std::array<bool, kMaxChunkFrames> m_fades{}; ///< the frames of the segment where the repeats or the input fade
    std::array<float, kMaxChunkFrames> m_carriedGains; ///< filled with 1 at construction
    bool m_bFadesMarked = false;                       ///< whether the last call set any of m_fades
    bool m_bCarriesGains = false;                      ///< whether the last call set any of m_carriedGains below 1

    XA_FV_LengthList m_lengths;
    XA_FV_MicroProcessor m_microProcessor;
    SweepProgress m_sweepProgress;
    XA_FV_AmpEnvelope m_ampEnvelope;
    XA_FV_Crusher m_crusher;
    XA_FV_Lofi m_lofi;
    XA_FV_Lowpass m_lowpass;
    XA_FV_Highpass m_highpass;
    XA_FV_Position m_position;
};

} // namespace DSP::Fractavo
