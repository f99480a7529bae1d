#pragma once

#include "DSP/Fractavo/Effects/Noise/NoiseHost.h"
#include "DSP/Fractavo/Effects/Noise/XA_FV_Noise.h"
#include "DSP/Fractavo/Effects/XA_FV_Delay.h"
#include "DSP/Fractavo/Effects/XA_FV_Dry.h"
#include "DSP/Fractavo/Engine/Playback/GestureHost.h"
#include "DSP/Fractavo/Engine/Playback/SteppedRemainder.h"
#include "DSP/Fractavo/Engine/Playback/XA_FV_GestureProcessor.h"

#include <limits>

namespace DSP::Fractavo
{

class Fractavo;
class GestureEngine;

/// The signal path of one segment of one channel: captures the input, runs the gesture, and mixes
///
///     output = crossfade(input, gesture + dry) + delay + noise
///
/// An active delay takes the gesture's output in place of the direct path. A segment has at most kMaxChunkFrames,
/// and may be processed in place. Audio thread.
class XA_FV_MacroProcessor final : public NoiseHost, public GestureHost
{
public:
    /// Does not call `engine` yet.
    XA_FV_MacroProcessor(Fractavo& owner, GestureEngine& engine);

    void Process(const float* input, float* output, std::uint32_t frames, std::uint32_t channel, double songPosition);

    /// While the transport stands still, nothing is captured or repeated, but tails ring out.
    void ProcessStopped(const float* input, float* output, std::uint32_t frames, std::uint32_t channel);

    void ApplyEvent(GestureEvent& event);
    void SetTransport(bool playing, double tempo);

    /// Lets everything that follows a gesture's progress know where in its segment each call lies.
    void FollowSegments(std::span<const SegmentPlace> places);

    /// The whole samples before the channel's pending start or stop. The engine cuts the chunk there for every channel,
    /// so that no channel renders a sample past the event with what the event loads for the next gesture before the
    /// first channel has applied it. Asked a few times for every piece, so it is inline.
    checked_uint GetFadeOutSamples(std::uint32_t channel) const
    {
        const checked_float fadeOut = m_gestureProcessor.GetFadeOut(channel);
        return fadeOut.IsValid() ? checked_uint(Truncate<std::uint32_t>(fadeOut.Value())) : checked_uint();
    }

    // Asked by the noise layer (NoiseHost) and the gesture and micro processors (GestureHost); the engine answers the
    // first four.
    GestureEvent* ScheduleEvent(const GestureEvent& event) override;
    void TriggerSlot(std::uint32_t slot) override;
    double GetSongPosition(std::uint32_t channel) const override;
    void ApplyQueuedGestureParams() override;
    bool IsGesturing(std::uint32_t channel) const override { return m_gestureProcessor.IsGesturing(channel); }
    bool GetMicroValue() const override { return m_gestureProcessor.IsMicroAmpActive(); }
    const double* GetMicroAmpStateField() const override { return m_gestureProcessor.GetMicroAmpStateField(); }
    XA_FV_Dry& GetDry() override { return m_dry; }

    XA_FV_GestureProcessor& GetGestureProcessor() { return m_gestureProcessor; }
    XA_FV_Delay& GetDelay() { return m_delay; }
    XA_FV_Noise& GetNoise() { return m_noise; }

private:
    using Segment = std::array<float, kMaxChunkFrames>;

    /// What goes into the delay: silence, or the samples in its segment.
    enum class DelayFeed
    {
        Silence,
        Segment
    };

    /// `segmentBegins` where the call is the first of its segment.
    void Capture(std::span<const float> input, std::uint32_t channel, bool segmentBegins, double songPosition,
                 ReadFollows read);
    /// Where a channel's last write ended, in the bar and in the song, and whether a move from there may be joined up:
    /// only in the same roll, around a ring of the same length.
    struct WriteEnd
    {
        std::uint32_t place = 0;
        double songPosition = 0.0; ///< where the next call begins, unless the host moves
        double hostMoved = 0.0;    ///< by the host since the last segment began, in samples, on less back
        bool bBridgeable = false;
    };
    /// Joins the recording up where a small move of the song position put the next write, which begins at `position`
    /// with `next`, a few places on from `end.place` or back from it.
    void JoinUpMove(const WriteEnd& end, std::uint32_t position, float next, std::uint32_t channel);
    void ForgetWriteEnds();
    /// Where the sample nearest to the song position lies in the bar, in samples.
    std::uint32_t PlaceInBar(double songPosition);
    void PlayGesture(const float* input, float* output, std::uint32_t frames, std::uint32_t channel);
    DelayFeed RunGesture(const float* input, std::uint32_t frames, std::uint32_t channel, Segment& direct,
                         Segment& delayed);

    /// Runs the delay over `delayed` and the noise layer, and adds both to the direct path.
    void AddTails(const float* direct, Segment& delayed, DelayFeed feed, float* output, std::uint32_t frames,
                  std::uint32_t channel);
    void FadeEchoesBeforeTheyAreCleared(std::span<float> echoes, std::uint32_t channel);
    void FadeOrRestoreEchoes(std::span<float> echoes, std::uint32_t channel);

    /// The progress that the gesture delay follows: none while it is switched off, so that echoes left by an earlier
    /// gesture ring out on their last settings under one that does not use the delay, as they do after a stop. Its
    /// band-pass glides, as the gesture's own filters do, where the gesture begins anew. `Progress` is the one it
    /// asks, whose class it names so that the question goes straight there.
    template <class Progress>
    class EchoProgress final : public ProgressMaster
    {
    public:
        EchoProgress(Progress& gesture, const XA_FV_Delay& delay) : m_gesture(gesture), m_delay(delay) {}

        checked_float GetProgress(std::uint32_t channel, std::uint32_t offset) override
        {
            return m_delay.IsActive() ? m_gesture.GetProgress(channel, offset) : checked_float{};
        }
        checked_float GetSegmentProgress(std::uint32_t channel) override
        {
            return m_delay.IsActive() ? m_gesture.GetSegmentProgress(channel) : checked_float{};
        }
        bool IsProgressOverridden() const override { return m_gesture.IsProgressOverridden(); }
        float GetTempo() const override { return m_gesture.GetTempo(); }

    private:
        Progress& m_gesture;
        const XA_FV_Delay& m_delay;
    };

    GestureEngine& m_engine;
    XA_FV_BufferList m_buffers;
    XA_FV_GestureProcessor m_gestureProcessor;
    EchoProgress<XA_FV_GestureProcessor> m_echoProgress;
    EchoProgress<SweepProgress> m_echoFilterProgress;
    XA_FV_Delay m_delay;
    XA_FV_Dry m_dry;
    XA_FV_Noise m_noise;
    /// Where the last segment that any channel began lies in the bar, and the position and bar that it comes from.
    struct BarPlace
    {
        double songPosition = std::numeric_limits<double>::quiet_NaN();
        double barLength = 0.0;
        std::uint32_t intoBar = 0;
    };
    SteppedRemainder m_intoBar;
    BarPlace m_lastPlace;
    std::array<WriteEnd, kMaxChannels> m_writeEnds{};
    /// The most of each channel's echoes let through at its next sample, below 1 only after a fade for a clear
    std::array<float, kMaxChannels> m_echoCeilings = [] {
        std::array<float, kMaxChannels> ceilings{};
        ceilings.fill(1.0f);
        return ceilings;
    }();

    bool m_bPlaying = false;
    double m_barLength = 0.0; ///< samples
    /// What the last SetTransport was told, with the sample rate then: nothing before the first.
    struct TransportTold
    {
        double tempo = std::numeric_limits<double>::quiet_NaN();
        float sampleRate = 0.0f;
    };
    TransportTold m_transportTold;
};

} // namespace DSP::Fractavo
