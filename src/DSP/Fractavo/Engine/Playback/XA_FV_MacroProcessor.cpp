#include "DSP/Fractavo/Engine/Playback/XA_FV_MacroProcessor.h"

#include "DSP/Fractavo/Engine/Fractavo.h"
#include "DSP/Fractavo/Engine/Playback/Crossfade.h"
#include "Util/System/Contract.h"
#include "Vec/Arithmetic.h"
#include "Vec/WiderVectors.h"

#include <algorithm>
#include <cmath>

namespace DSP::Fractavo
{
namespace
{

constexpr std::uint32_t kBarBuffer = 0;

FRACTAVO_WIDER_VECTORS void AddThree(std::uint32_t frames, const float* a, const float* b, const float* c, float* sum)
{
    for (std::uint32_t i = 0; i < frames; ++i)
        sum[i] = a[i] + b[i] + c[i];
}

// Where a position too far from the song's start to count in whole samples lies in the bar.
[[gnu::noinline]] std::uint32_t FarIntoBar(double songPosition, double barLength)
{
    const double nearest = std::floor(songPosition + 0.5);
    const double intoBar = std::fmod(std::abs(nearest), barLength);
    return Truncate<std::uint32_t>(nearest < 0.0 ? barLength - intoBar : intoBar);
}

} // namespace

XA_FV_MacroProcessor::XA_FV_MacroProcessor(Fractavo& owner, GestureEngine& engine)
    : m_engine(engine),
      m_buffers(std::min(owner.GetNumChannels(), kMaxChannels), owner.GetSampleRate()),
      m_gestureProcessor(owner, *this, m_buffers),
      m_echoProgress(m_gestureProcessor, m_delay),
      m_echoFilterProgress(m_gestureProcessor.GetSweepProgress(), m_delay),
      m_delay(owner, m_echoProgress, m_echoFilterProgress),
      m_dry(owner, m_gestureProcessor),
      m_noise(owner, *this)
{}

// Every segment of every channel is captured. A segment that comes in several calls is written on from where the last
// call left off, as in one: where a bar lasts no whole number of samples, the place worked out anew could round a
// sample apart from there, and the recording would then depend on where the host cuts its blocks.
inline void XA_FV_MacroProcessor::Capture(std::span<const float> input, std::uint32_t channel, bool segmentBegins,
                                          double songPosition, ReadFollows read)
{
    WriteEnd& end = m_writeEnds[channel];
    std::uint32_t position = end.place;
    // The host moves at the start of a block, which may fall inside a segment: the place follows at the next one.
    end.hostMoved += songPosition - end.songPosition;
    if (segmentBegins)
    {
        // The channels begin each segment at the same song position, and the later ones take the place that the
        // first found there.
        if (songPosition != m_lastPlace.songPosition || m_barLength != m_lastPlace.barLength)
            m_lastPlace = {.songPosition = songPosition, .barLength = m_barLength, .intoBar = PlaceInBar(songPosition)};
        position = m_lastPlace.intoBar;
        if (position != end.place && end.bBridgeable && !input.empty()) [[unlikely]]
            JoinUpMove(end, position, input.front(), channel);
        end.hostMoved = 0.0;
    }
    m_buffers.Write(input, position, channel, read);
    end.place = position + static_cast<std::uint32_t>(input.size());
    end.songPosition = songPosition + static_cast<double>(input.size());
    end.bBridgeable = true;
}

// A song position that moves by a part of a sample while the transport rolls, as where a host narrows down its estimate
// of the beat, may put the next place a sample or a few past the end of the last write, or before it, while the input
// runs on without a break. The places skipped on would keep what was written there a bar before, a step that a repeat
// plays as a click; they are bridged from the last sample written to the first of the next write. Places gone back
// over would be written again with later input, and the recording would step over the samples that they held; the
// declick before them turns into that later input instead. A move further than a declick is a locate, and so is a new
// roll or a ring of another length: there the recording jumps with the music. Where the song position ran on as it
// should, a place one back is only where a bar that lasts no whole number of samples comes round, and is left so.
[[gnu::noinline]] void XA_FV_MacroProcessor::JoinUpMove(const WriteEnd& end, std::uint32_t position, float next,
                                                        std::uint32_t channel)
{
    const std::uint32_t ring = m_buffers.GetChannelBuffer(channel).GetLength();
    if (ring == 0)
        return;
    const std::uint32_t declick = DeclickLength(m_gestureProcessor.GetSampleRate());
    const std::uint32_t skipped = (position % ring + ring - end.place % ring) % ring;
    const std::uint32_t goneBack = ring - skipped;
    if (skipped == 0)
        return;
    if (skipped <= declick)
        m_buffers.Bridge(end.place, skipped, next, channel);
    else if (goneBack <= declick && end.hostMoved < 0.0)
        m_buffers.StepBack(position, goneBack, channel);
}

// A host's position may lie between two samples. The place is worked out from the nearest one, which keeps a position
// that the last bits of the host's arithmetic put a hair before a bar line on that line.
inline std::uint32_t XA_FV_MacroProcessor::PlaceInBar(double songPosition)
{
    constexpr double kFar = static_cast<double>(SteppedRemainder::kMaxWhole) / 2.0;
    if (!(std::abs(songPosition) < kFar)) [[unlikely]]
        return FarIntoBar(songPosition, m_barLength);
    const std::int64_t nearest = SteppedRemainder::Nearest(songPosition);
    const double intoBar = m_intoBar.Of(nearest < 0 ? -nearest : nearest, m_barLength);
    return Truncate<std::uint32_t>(nearest < 0 ? m_barLength - intoBar : intoBar);
}

void XA_FV_MacroProcessor::Process(const float* input, float* output, std::uint32_t frames, std::uint32_t channel,
                                   double songPosition)
{
    if (!FRACTAVO_HOLDS(frames <= kMaxChunkFrames && channel < kMaxChannels))
        return;
    // Only the repeats read the recording, and only in the segment that has just been written.
    const bool gesturing = IsGesturing(channel);
    const SegmentPlace place = m_gestureProcessor.GetSegmentPlace(channel);
    if (place.Begins())
        m_gestureProcessor.BeginSegment(channel);
    Capture({input, frames}, channel, place.Begins(), songPosition, gesturing ? ReadFollows::Yes : ReadFollows::No);

    if (gesturing)
    {
        PlayGesture(input, output, frames, channel);
    }
    else
    {
        Segment delayed;
        AddTails(input, delayed, DelayFeed::Silence, output, frames, channel);
    }
    m_gestureProcessor.AdvanceCrossfade(channel, frames, place.done);
    m_gestureProcessor.GetSweepProgress().Advance(channel, frames);
}

// Apart, so that the way through Process where no gesture plays keeps its registers.
void XA_FV_MacroProcessor::PlayGesture(const float* input, float* output, std::uint32_t frames, std::uint32_t channel)
{
    Segment direct;
    Segment delayed;
    const DelayFeed feed = RunGesture(input, frames, channel, direct, delayed);
    AddTails(direct.data(), delayed, feed, output, frames, channel);
    m_gestureProcessor.EndCall(channel);
}

void XA_FV_MacroProcessor::ProcessStopped(const float* input, float* output, std::uint32_t frames,
                                          std::uint32_t channel)
{
    static constexpr Segment kSilence{};
    if (!FRACTAVO_HOLDS(frames <= kMaxChunkFrames && channel < kMaxChannels))
        return;
    if (m_gestureProcessor.GetSegmentPlace(channel).Begins())
        m_gestureProcessor.BeginSegment(channel);

    Segment delayed;
    const bool throughDelay = m_delay.IsActive() && IsGesturing(channel);
    if (throughDelay)
        std::copy_n(input, frames, delayed.begin());
    AddTails(throughDelay ? kSilence.data() : input, delayed, throughDelay ? DelayFeed::Segment : DelayFeed::Silence,
             output, frames, channel);
}

// Only PlayGesture runs it, and a call of its own would only cost.
[[gnu::always_inline]] inline XA_FV_MacroProcessor::DelayFeed
XA_FV_MacroProcessor::RunGesture(const float* input, std::uint32_t frames, std::uint32_t channel, Segment& direct,
                                 Segment& delayed)
{
    std::copy_n(input, frames, direct.begin());
    m_gestureProcessor.Process(direct.data(), frames, channel);

    // Where the gesture's output carries its fade-in already, it takes only what is left of the gain, and what is
    // added to it here takes that fade-in first.
    const bool fading = m_gestureProcessor.IsCrossfading(channel, frames);
    const auto gestureGain = [&](std::uint32_t i) { return m_gestureProcessor.GainLeftToMix(channel, i); };
    if (m_delay.IsActive())
    {
        if (fading)
        {
            for (std::uint32_t i = 0; i < frames; ++i)
                delayed[i] = direct[i] * gestureGain(i);
        }
        else
        {
            std::copy_n(direct.begin(), frames, delayed.begin());
        }
        direct.fill(0.0f);
    }
    if (m_gestureProcessor.IsDryActive())
    {
        Segment dry;
        std::copy_n(input, frames, dry.begin());
        for (std::uint32_t i = 0; fading && i < frames; ++i)
            dry[i] *= m_gestureProcessor.CarriedGain(i);
        m_dry.Process(direct.data(), dry.data(), frames, channel);
    }

    for (std::uint32_t i = 0; fading && i < frames; ++i)
    {
        const float gain = m_gestureProcessor.CrossfadeGain(channel, i);
        direct[i] = gestureGain(i) * direct[i] + (1.0f - gain) * input[i];
    }
    return m_delay.IsActive() ? DelayFeed::Segment : DelayFeed::Silence;
}

void XA_FV_MacroProcessor::AddTails(const float* direct, Segment& delayed, DelayFeed feed, float* output,
                                    std::uint32_t frames, std::uint32_t channel)
{
    std::optional<float> echo;
    if (feed == DelayFeed::Silence)
        echo = m_delay.ProcessSilence(delayed.data(), frames, channel);
    else
        m_delay.Process(delayed.data(), frames, channel);
    if (!echo)
        FadeEchoesBeforeTheyAreCleared({delayed.data(), frames}, channel);

    // Adding silence still turns a negative zero positive, so it is added where the noise is silent.
    Segment noise;
    const bool noisy = m_noise.Process(noise.data(), frames, channel);
    if (echo && !noisy)
    {
        // A silent delay's echo is a zero, and adding two zeros comes to the same bits as adding one. Any other echo
        // leaves no negative zero for the silent noise to turn. Mostly the path runs in place.
        const float each = *echo == 0.0f ? 0.0f : *echo;
        if (output == direct)
            Vec::AddC_32f_I(frames, output, each);
        else
            Vec::AddC_32f(frames, direct, output, each);
        return;
    }

    if (echo)
        std::fill_n(delayed.begin(), frames, *echo);
    if (!noisy)
        std::fill_n(noise.begin(), frames, 0.0f);
    AddThree(frames, direct, delayed.data(), noise.data(), output);
}

// A gesture that uses the delay clears its lines when it starts; the echoes of the one before fade out first, as it
// does. (Both channels come to the start before either goes past it.) Where another start or a stop takes the place of
// that start, nothing clears them, and they come back no faster than they fell.
// Mostly nothing is pending, and no fade holds the echoes down: that much is asked in line.
inline void XA_FV_MacroProcessor::FadeEchoesBeforeTheyAreCleared(std::span<float> echoes, std::uint32_t channel)
{
    if (m_gestureProcessor.GetFadeOut(channel).IsValid() || m_echoCeilings[channel] < 1.0f)
        FadeOrRestoreEchoes(echoes, channel);
}

[[gnu::noinline]] void XA_FV_MacroProcessor::FadeOrRestoreEchoes(std::span<float> echoes, std::uint32_t channel)
{
    const checked_float untilStart = m_gestureProcessor.GetFadeOut(channel);
    float& ceiling = m_echoCeilings[channel];
    const auto fade = static_cast<float>(DeclickLength(m_gestureProcessor.GetSampleRate()));
    const bool clearing = untilStart.IsValid() && untilStart.Value() < fade + static_cast<float>(echoes.size()) &&
                          m_engine.NextStartClearsEchoes(channel);
    if (!clearing && ceiling >= 1.0f)
        return;

    for (std::size_t i = 0; i < echoes.size(); ++i)
    {
        const float toStart =
            clearing ? std::clamp((untilStart.Value() - static_cast<float>(i)) / fade, 0.0f, 1.0f) : 1.0f;
        const float gain = std::min(toStart, ceiling);
        echoes[i] *= gain;
        ceiling = std::min(1.0f, gain + 1.0f / fade);
    }
}

void XA_FV_MacroProcessor::ApplyEvent(GestureEvent& event)
{
    if (event.type == GestureEvent::Type::NoiseStartStop || event.type == GestureEvent::Type::NoiseEnd)
    {
        m_noise.ApplyEvent(&event);
        return;
    }
    // The start clears the lines of every channel, and what they echo next owes nothing to the fade before it.
    if (event.type == GestureEvent::Type::StartStop && event.action == GestureEvent::Action::Start &&
        m_engine.StartClearsEchoes(event.slot))
        m_echoCeilings.fill(1.0f);
    m_gestureProcessor.ApplyEvent(event);
}

void XA_FV_MacroProcessor::SetTransport(bool playing, double tempo)
{
    // It comes before every block, and mostly tells what it told before: all that follows from it stands.
    const float sampleRate = m_gestureProcessor.GetSampleRate();
    if (playing == m_bPlaying && tempo == m_transportTold.tempo && sampleRate == m_transportTold.sampleRate)
        return;
    m_transportTold = {.tempo = tempo, .sampleRate = sampleRate};

    m_barLength = NoteValueToSamples(m_buffers.GetNoteValue(kBarBuffer), tempo, sampleRate);
    const std::uint32_t ring = m_buffers.GetLength(kBarBuffer);
    m_buffers.SetLength(kBarBuffer, Truncate<std::uint32_t>(m_barLength));
    if (m_buffers.GetLength(kBarBuffer) != ring)
        ForgetWriteEnds();
    m_gestureProcessor.SetTransport(playing, tempo);
    m_noise.SetTempo(tempo);

    if (playing == std::exchange(m_bPlaying, playing))
        return;
    if (playing)
    {
        ForgetWriteEnds();
        m_delay.Reset();
        m_echoCeilings.fill(1.0f);
        m_noise.Reset();
    }
    else
    {
        for (std::uint32_t channel = 0; channel < kMaxChannels; ++channel)
            m_noise.ClearChannel(channel);
    }
}

// A place in another ring, or in an earlier roll, says nothing of what the next write skips.
void XA_FV_MacroProcessor::ForgetWriteEnds()
{
    for (WriteEnd& end : m_writeEnds)
        end.bBridgeable = false;
}

GestureEvent* XA_FV_MacroProcessor::ScheduleEvent(const GestureEvent& event)
{
    return m_engine.ScheduleEvent(event);
}

void XA_FV_MacroProcessor::TriggerSlot(std::uint32_t slot)
{
    m_engine.TriggerSlot(slot);
}

void XA_FV_MacroProcessor::ApplyQueuedGestureParams()
{
    m_engine.ApplyQueuedGestureParams();
}

double XA_FV_MacroProcessor::GetSongPosition(std::uint32_t channel) const
{
    return m_engine.GetSongPosition(channel);
}

void XA_FV_MacroProcessor::FollowSegments(std::span<const SegmentPlace> places)
{
    for (ProgressMaster* progress :
         std::initializer_list<ProgressMaster*>{&m_gestureProcessor, &m_gestureProcessor.GetSweepProgress(),
                                                &m_echoProgress, &m_echoFilterProgress, &m_noise})
        progress->FollowSegments(places);
}

} // namespace DSP::Fractavo
