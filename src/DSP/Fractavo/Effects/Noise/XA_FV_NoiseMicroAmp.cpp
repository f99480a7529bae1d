#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseMicroAmp.h"

#include "Util/System/Contract.h"
#include "Vec/WiderVectors.h"

#include <algorithm>
#include <cmath>

namespace DSP::Fractavo
{

namespace
{

constexpr float kDeclickSeconds = 0.003f;

} // namespace

XA_FV_NoiseMicroAmp::XA_FV_NoiseMicroAmp(const ElementImpl& parent, ProgressMaster& progress)
    : Effect(parent, "Noise MicroAmp"),
      m_progress(progress),
      m_mostStep(1.0 / std::max(1.0, std::trunc(GetSampleRate() * kDeclickSeconds) - 1.0))
{
    SetNumParams(this, NoiseMicroAmpParam::FloatCount, NoiseMicroAmpParam::BoolCount, 0);
    AddSweep(m_amount,
             {.names = {"Noise MicroAmp Start", "Noise MicroAmp End", "Noise MicroAmp Alpha"}, .start = 1, .end = 1});
    AddSwitch(NoiseMicroAmpParam::Active, "Noise MicroAmp Active", Default::On);
    AddSwitch(NoiseMicroAmpParam::Lock, "Noise MicroAmp Start/End Lock");
    ApplyParams();
}

// The gains that the gate asks for come first, in a loop of their own; which way the amount turns them is chosen once,
// since the compiler vectorises no loop that chooses between floats. Mostly the gain has caught up with them, and they
// move by no more than a step from one sample to the next: each gain is then the one asked for, as the glide would
// make it, and the run needs no glide. Defined before GateRun, which is built twice and takes each copy into both.
template <std::size_t kExtent>
[[gnu::always_inline]] inline void XA_FV_NoiseMicroAmp::GateFrames(std::span<float, kExtent> buffer,
                                                                   std::uint32_t channel, const double* gateGains,
                                                                   float amount)
{
    const std::size_t frames = buffer.size();
    // gains[0] is the gain now, and gains[i + 1] the one asked for at sample i.
    std::array<double, kRunFrames + 1> gains;
    gains[0] = m_gains[channel];
    const auto follow = [&](auto openness) {
        for (std::size_t i = 0; i < frames; ++i)
            gains[i + 1] = 1.0 - (1.0 - openness(static_cast<float>(gateGains[i]))) * std::abs(amount);
    };
    if (amount < 0.0f)
        follow([](float gate) { return 1.0f - gate; });
    else
        follow([](float gate) { return gate; });

    // As wide as the gains that it compares, so that the count of a vector of them needs no narrowing.
    std::uint64_t jumps = 0;
    for (std::size_t i = 0; i < frames; ++i)
        jumps += std::abs(gains[i + 1] - gains[i]) <= m_mostStep ? 0 : 1;
    if (jumps == 0)
    {
        for (std::size_t i = 0; i < frames; ++i)
            buffer[i] = static_cast<float>(buffer[i] * gains[i + 1]);
        m_gains[channel] = gains[frames];
        return;
    }
    for (std::size_t i = 0; i < frames; ++i)
        buffer[i] = static_cast<float>(buffer[i] * Glide(channel, gains[i + 1]));
}

// A whole run apart, so that the compiler knows how long its loops are. Wider vectors, where the processor has them,
// do the same operations on more samples at once.
FRACTAVO_WIDER_VECTORS void XA_FV_NoiseMicroAmp::GateRun(std::span<float> buffer, std::uint32_t channel,
                                                         const double* gateGains, float amount)
{
    if (buffer.size() == kRunFrames)
        GateFrames(buffer.first<kRunFrames>(), channel, gateGains, amount);
    else
        GateFrames(buffer, channel, gateGains, amount);
}

// A negative amount turns the gate inside out: the noise fills the gaps between the repeats.
void XA_FV_NoiseMicroAmp::Process(float* buffer, std::uint32_t frames, std::uint32_t channel, const double* gateGains,
                                  checked_float segmentProgress)
{
    if (!FRACTAVO_HOLDS(channel < kChannels))
        return;
    if (!segmentProgress.IsValid())
        segmentProgress = m_progress.GetSegmentProgress(channel);
    const auto amount = static_cast<float>(m_amount.LinearAt(segmentProgress.Value()));
    for (std::uint32_t start = 0; start < frames; start += kRunFrames)
        GateRun({buffer + start, std::min(kRunFrames, frames - start)}, channel, gateGains + start, amount);
}

void XA_FV_NoiseMicroAmp::Release(float* buffer, std::uint32_t frames, std::uint32_t channel)
{
    if (!FRACTAVO_HOLDS(channel < kChannels))
        return;
    for (std::uint32_t i = 0; i < frames && m_gains[channel] < 1.0; ++i)
        buffer[i] = static_cast<float>(buffer[i] * Glide(channel, 1.0));
}

// The gate's own slopes, its tail among them, are left as they are: only a jump is drawn out.
double XA_FV_NoiseMicroAmp::Glide(std::uint32_t channel, double target)
{
    double& gain = m_gains[channel];
    gain = std::abs(target - gain) <= m_mostStep ? target : gain + std::clamp(target - gain, -m_mostStep, m_mostStep);
    return gain;
}

} // namespace DSP::Fractavo
