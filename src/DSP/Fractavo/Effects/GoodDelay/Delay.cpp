#include "DSP/Fractavo/Effects/GoodDelay/Delay.h"

#include "DSP/Element/ChannelLayout.h"
#include "DSP/Fractavo/Effects/SegmentRamp.h"
#include "Vec/WiderVectors.h"

#include <array>
#include <cmath>
#include <utility>

namespace DSP::Fractavo::GoodDelay
{

namespace
{

constexpr float kSecondsPerMs = 0.001f;
constexpr float kMsPerSecond = 1000.0f;
constexpr float kPerCent = 0.01f;
constexpr ParamRange<float> kPerCentRange = {0.0f, 100.0f};
constexpr std::uint32_t kInterpolationMargin = 2;

// A controller moves the progress in jumps, which the delay time follows no faster than this; and so does a gesture
// that starts again, or begins its length anew, with echoes in the line. Read faster, they would zip past in a segment.
constexpr float kMaxManualGlideMsPerSecond = 1323.0f;

// The balance's and the feedback's glide after a jump.
constexpr float kDeclickSeconds = 0.003f;

// More than a sweep moves in one segment of a gesture longer than 15 ms.
constexpr float kProgressJump = 0.05f;

// The sweep's value where its curve has come to `curve`, in the same operations as Sweep::LinearAt.
float LinearAtCurve(const Sweep& sweep, double curve)
{
    return static_cast<float>(sweep.start + (sweep.end - sweep.start) * curve);
}

} // namespace

Delay::Delay(const ElementImpl& parent, XA_FV_Bandpass& bandpass, std::uint32_t channel, ProgressMaster& progress,
             float maxDelayMs)
    : Effect(parent.GetHost(), "Delay", kMonoLayout, parent.GetSampleRate()),
      m_bandpass(bandpass),
      m_channel(channel),
      m_progress(progress),
      m_maxDelayMs(maxDelayMs),
      m_msPerSample(kMsPerSecond / GetSampleRate()),
      m_wetGain(GetSampleRate() * kDeclickSeconds, 0.0f),
      m_feedbackGain(GetSampleRate() * kDeclickSeconds, 0.0f),
      m_line(Truncate<std::uint32_t>(std::round(ToSamples(maxDelayMs))) + kInterpolationMargin),
      m_wet(MaxBlockSize()),
      m_wetGains(MaxBlockSize())
{
    using namespace DelayLineParam;
    SetNumParams(this, FloatCount, 0, 0);
    AddSweepWithUnit(m_mix,
                     {.startIndex = MixStart,
                      .names = {"DLY: Mix Start", "DLY: Mix End", "DLY: Mix Alpha"},
                      .range = kPerCentRange,
                      .start = 20,
                      .end = 20},
                     "%");
    AddSweepWithUnit(m_time,
                     {.startIndex = DelayStart,
                      .names = {"DLY: Delay Start", "DLY: Delay End", "DLY: Delay Alpha"},
                      .range = {1, maxDelayMs},
                      .start = 500,
                      .end = 500},
                     "ms", &Delay::OnDelayChanged);
    AddSweepWithUnit(m_feedback,
                     {.startIndex = FeedbackStart,
                      .names = {"DLY: Feedback Start", "DLY: Feedback End", "DLY: Feedback Alpha"},
                      .range = kPerCentRange,
                      .start = 70,
                      .end = 70},
                     "%");
    ApplyParams();

    m_wetGain.Aim(m_mix.start * kPerCent);
    m_wetGain.Settle();
    m_feedbackGain.Aim(m_feedback.start * kPerCent);
    m_feedbackGain.Settle();
    OnReset();
}

// Wider vectors, where the processor has them, mix more samples at once. Defined before its callers, as a function
// built twice must be.
FRACTAVO_WIDER_VECTORS void Delay::Echo(std::span<float> buffer)
{
    const auto frames = static_cast<std::uint32_t>(buffer.size());
    RunLine(buffer);
    if (m_wetGain.Glides())
    {
        GlideBalance(buffer);
        return;
    }

    // In locals, which the buffer cannot overlap, so that the loops need not read them again for every sample.
    const float wetGain = m_wetGain.Value(), dryGain = 1.0f - wetGain;
    float* wet = m_wet.data();
    if (!m_bandpass.Filters(m_channel))
    {
        // The same products and sums as below, in one pass.
        for (std::uint32_t i = 0; i < frames; ++i)
            buffer[i] = dryGain * buffer[i] + wet[i] * wetGain;
        return;
    }

    for (std::uint32_t i = 0; i < frames; ++i)
        wet[i] *= wetGain;
    m_bandpass.Process(wet, frames, m_channel);
    for (std::uint32_t i = 0; i < frames; ++i)
        buffer[i] = dryGain * buffer[i] + wet[i];
}

// The balance follows the progress, which a gesture that starts again takes back in one jump: the echoes that ring on
// would jump in level with it. There it glides.
void Delay::GlideBalance(std::span<float> buffer)
{
    const auto frames = static_cast<std::uint32_t>(buffer.size());
    float* gains = m_wetGains.data();
    for (std::uint32_t i = 0; i < frames; ++i)
        gains[i] = m_wetGain.Next();

    float* wet = m_wet.data();
    for (std::uint32_t i = 0; i < frames; ++i)
        wet[i] *= gains[i];
    if (m_bandpass.Filters(m_channel))
        m_bandpass.Process(wet, frames, m_channel);
    for (std::uint32_t i = 0; i < frames; ++i)
        buffer[i] = (1.0f - gains[i]) * buffer[i] + wet[i];
}

void Delay::ProcessBlock(std::uint32_t frames, float** channels)
{
    FollowProgress(frames);
    Echo({channels[0], frames});
}

// While nothing rings and the time holds still, the line and the filter only move on, and every sample is the mix of
// two zeros: the same products and sum that Echo would work out for each.
bool Delay::ProcessSilence(float* buffer, std::uint32_t frames)
{
    FollowProgress(frames);
    if (m_currentMs != m_targetMs || !m_bandpass.Rests(m_channel) || !m_line.SkipSilence(frames))
    {
        std::fill_n(buffer, frames, 0.0f);
        Echo({buffer, frames});
        return false;
    }

    m_bandpass.PassSilence(frames, m_channel);
    m_wetGain.Settle(); // nothing rings that could jump
    m_feedbackGain.Settle();
    return true;
}

void Delay::OnReset()
{
    // A cleared line holds nothing that a quick glide could zip through.
    m_lastProgress = {};
    m_bProgressLost = false;
    m_bGlidingFromAJump = false;
    m_bBalanceFromRest = true;
    m_currentMs = std::min(m_targetMs, m_maxDelayMs);
    m_line.Clear();
    m_line.SetDelay(ToSamples(m_currentMs));
    m_bandpass.ResetChannel(m_channel);
}

void Delay::ScaleMemory(float factor)
{
    m_line.Scale(factor);
    m_bandpass.ScaleMemory(m_channel, factor);
}

void Delay::OnDelayChanged(std::uint32_t, float)
{
    m_echoRate = {.start = GetSampleRate() / ToSamples(m_time.start),
                  .end = GetSampleRate() / ToSamples(m_time.end),
                  .alpha = m_time.alpha};
}

void Delay::AddSweepWithUnit(Sweep& sweep, const SweepParams& params, const char* unit, Hook<float> afterChange)
{
    AddSweep(sweep, params, afterChange);
    EditMetadata().SetFloatParamSecondName(params.startIndex + SweepParam::Start, unit);
    EditMetadata().SetFloatParamSecondName(params.startIndex + SweepParam::End, unit);
}

float Delay::ToSamples(float milliseconds) const
{
    return milliseconds * kSecondsPerMs * GetSampleRate();
}

// A segment that comes in several calls keeps the aim that it took where it began.
[[gnu::always_inline]] inline void Delay::AimAtBlockEnd(std::uint32_t frames)
{
    const SegmentPlace place = m_progress.GetSegmentPlace(m_channel);
    if (!place.Begins())
        return;
    frames = place.LengthWith(frames);
    const checked_float progress = m_progress.GetProgress(m_channel, frames);
    if (!progress.IsValid())
    {
        m_bProgressLost = m_lastProgress.IsValid();
        return;
    }

    const auto rate = static_cast<float>(m_echoRate.GeometricAt(progress.Value()));
    if (std::isnan(rate) || rate <= 0.0f)
        return;

    // A gesture that starts again after a stop, or begins its length anew, takes its progress back in one jump; the
    // time then follows slowly until it has caught up.
    if (m_currentMs == m_targetMs)
        m_bGlidingFromAJump = false;
    if (m_lastProgress.IsValid() &&
        (m_bProgressLost || std::abs(progress.Value() - m_lastProgress.Value()) > kProgressJump))
        m_bGlidingFromAJump = true;
    m_lastProgress = progress;
    m_bProgressLost = false;

    m_targetMs = GetSampleRate() / rate * m_msPerSample;
    m_glideMsPerSample = (m_targetMs - m_currentMs) / static_cast<float>(frames);
    if (m_progress.IsProgressOverridden() || m_bGlidingFromAJump)
    {
        const float limit = kMaxManualGlideMsPerSecond / GetSampleRate();
        m_glideMsPerSample = std::clamp(m_glideMsPerSample, -limit, limit);
    }
}

[[gnu::always_inline]] inline void Delay::UpdateGains()
{
    const checked_float progress = m_progress.GetSegmentProgress(m_channel);
    if (!progress.IsValid())
        return;

    // The balance and the feedback mostly sweep along the same curve, which is then worked out once.
    const double mixCurve = m_mix.CurveAt(progress.Value());
    m_wetGain.Aim(LinearAtCurve(m_mix, mixCurve) * kPerCent);
    const double feedbackCurve = m_feedback.alpha == m_mix.alpha ? mixCurve : m_feedback.CurveAt(progress.Value());
    m_feedbackGain.Aim(LinearAtCurve(m_feedback, feedbackCurve) * kPerCent);
    // Nor has a cleared line any echoes that could jump: the balance is taken at once.
    if (std::exchange(m_bBalanceFromRest, false))
    {
        m_wetGain.Settle();
        m_feedbackGain.Settle();
    }
}

// Every call takes the time's aim and the gains from the progress. Inlined with both into ProcessBlock and
// ProcessSilence, so that a call enters and leaves no function of its own for them.
[[gnu::always_inline]] inline void Delay::FollowProgress(std::uint32_t frames)
{
    AimAtBlockEnd(frames);
    UpdateGains();
}

// Fills the first of `frames` delays with the delay in samples of each next sample until the time arrives or they are
// full, and answers how many it filled. Each time is the last one and a step, until one would arrive or pass the
// ceiling: a chain of additions alone, whose end is found in a loop of its own. From there the steps go one at a time,
// and the conversion to samples is a loop of its own again. All but the chain are vectorised.
[[gnu::always_inline]] inline std::size_t Delay::GlideFrames(float* delays, std::size_t frames)
{
    const float target = m_targetMs, step = m_glideMsPerSample, ceiling = m_maxDelayMs;

    // times[0] is the time now, and times[i + 1] the time of delays[i].
    std::array<float, Line::kGlideFrames + 1> times;
    times[0] = m_currentMs;
    // Half a stretch of additions between the loop's own steps: more spends code, fewer spends steps.
#pragma GCC unroll 16
    for (std::size_t i = 0; i < frames; ++i)
        times[i + 1] = times[i] + step;

    // Indexes as wide as the times, so that they and the comparisons share the lanes of a vector.
    const auto size = static_cast<std::int32_t>(frames);
    std::int32_t plain = size;
    for (std::int32_t i = 0; i < size; ++i)
    {
        // Bitwise, since the compiler vectorises no loop with a choice between comparisons.
        const float before = times[i];
        const auto ends = static_cast<std::int32_t>(before == target) |
                          static_cast<std::int32_t>(std::abs(target - before) <= std::abs(step)) |
                          static_cast<std::int32_t>(ceiling < times[i + 1]);
        const std::int32_t end = ends != 0 ? i : size;
        plain = end < plain ? end : plain; // std::min, which returns a reference, keeps the loop from vectorising
    }

    auto count = static_cast<std::size_t>(plain);
    float current = times[count];
    for (; count < frames && current != target; ++count)
    {
        const bool arrives = std::abs(target - current) <= std::abs(step);
        current = std::min(arrives ? target : current + step, ceiling);
        times[count + 1] = current;
    }
    m_currentMs = current;

    const float sampleRate = GetSampleRate();
    for (std::size_t i = 0; i < count; ++i)
        delays[i] = times[i + 1] * kSecondsPerMs * sampleRate;
    return count;
}

// A whole stretch apart, so that the compiler knows how long its loops are. Inlined, and so built with wider vectors
// wherever Echo is.
[[gnu::always_inline]] inline std::size_t Delay::Glide(std::span<float> delays)
{
    if (delays.size() >= Line::kGlideFrames)
        return GlideFrames(delays.data(), Line::kGlideFrames);
    return GlideFrames(delays.data(), delays.size());
}

// The feedback follows the progress too, and a gesture that starts again takes it back in one jump: every sample
// written then would step by the jump times the echo it feeds back, and that step would be heard again wherever the
// read head passes it. Where it jumps, it glides there a sample at a time, and answers how many samples of the input
// that took. Mostly it does not, and the glide is not entered.
inline std::size_t Delay::GlideFeedback(std::span<const float> input)
{
    return m_feedbackGain.Glides() ? GlideFeedbackInSteps(input) : 0;
}

// Apart, so that the usual way through RunLine keeps its registers.
[[gnu::noinline]] std::size_t Delay::GlideFeedbackInSteps(std::span<const float> input)
{
    std::size_t done = 0;
    for (; done < input.size() && m_feedbackGain.Glides(); ++done)
    {
        const float feedback = m_feedbackGain.Next();
        const std::span<const float> sample = input.subspan(done, 1);
        if (m_currentMs != m_targetMs)
        {
            float delay = 0.0f;
            Glide({&delay, 1});
            m_line.Glide(sample, {&delay, 1}, m_wet.data() + done, feedback);
        }
        else
            m_line.Run(sample, m_wet.data() + done, feedback);
    }
    return done;
}

// While the time glides, the delays of a stretch of samples are worked out first, and the line then reads them all.
// Inlined into Echo, its one caller, which runs it on every call.
[[gnu::always_inline]] inline void Delay::RunLine(std::span<const float> input)
{
    std::array<float, Line::kGlideFrames> delays;
    std::size_t done = GlideFeedback(input);
    while (done < input.size() && m_currentMs != m_targetMs)
    {
        const std::size_t count = Glide(std::span(delays).first(std::min(delays.size(), input.size() - done)));
        m_line.Glide(input.subspan(done, count), {delays.data(), count}, m_wet.data() + done, m_feedbackGain.Value());
        done += count;
    }
    if (done < input.size())
        m_line.Run(input.subspan(done), m_wet.data() + done, m_feedbackGain.Value());
}

} // namespace DSP::Fractavo::GoodDelay
