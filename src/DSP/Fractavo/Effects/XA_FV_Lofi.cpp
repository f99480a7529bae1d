/*
 * Repeats a captured sample until a phase counter passes the period, which is worked out from the
 * sweeping rate once a call. Each channel's state lives in its Hold, so the pattern runs on across
 * calls of differing lengths. Switching on asks the holds for a fresh capture, and a reset clears
 * their phase and sample.
 */
#include "DSP/Fractavo/Effects/XA_FV_Lofi.h"

#include "Util/System/Contract.h"

#include <utility>

namespace DSP::Fractavo
{

XA_FV_Lofi::XA_FV_Lofi(const ElementImpl& parent, ProgressMaster& progress)
    : XA_FV_Lofi(parent, progress,
                 {.name = "Lofi",
                  .activeName = "Lo-Fi Active",
                  .lockName = "Lo-Fi Start/End Lock Active",
                  .startRate = 1024,
                  .endRate = 20000})
{}

XA_FV_Lofi::XA_FV_Lofi(const ElementImpl& parent, ProgressMaster& progress, const Variant& variant)
    : Effect(parent, variant.name), m_progress(progress), m_holds(GetNumChannels())
{
    SetNumParams(this, LofiParam::FloatCount, LofiParam::BoolCount, 0);
    AddSweep(m_rate, {.names = {"Lofi Start", "Lofi End", "Lofi Alpha"},
                      .range = {20, 20000},
                      .start = variant.startRate,
                      .end = variant.endRate});
    AddSwitch(LofiParam::Active, variant.activeName, Default::Off, &XA_FV_Lofi::OnActiveChanged);
    AddSwitch(LofiParam::Lock, variant.lockName);
    ApplyParams();
}

void XA_FV_Lofi::Process(float* buffer, std::uint32_t frames, std::uint32_t channel, std::span<const bool> fades,
                         checked_float segmentProgress)
{
    FRACTAVO_EXPECT(fades.empty() || fades.size() == frames);
    if (frames == 0)
        return;

    const double period = PeriodOf(channel, segmentProgress);
    // The loop works on a copy, which has to be stored back at the end or the phase and sample
    // would be lost between calls.
    Hold held = m_holds[channel];
    if (std::exchange(held.capturePending, false))
        held.sample = buffer[0];

    // Without fades, a loop of its own spares every sample the look at its flag. A held sample takes so few
    // instructions that counting the loop and jumping back would be a third of them, so it is unrolled.
    const auto hold = [&](auto takesInput) {
#pragma GCC unroll 8
        for (std::uint32_t i = 0; i < frames; ++i)
        {
            if (held.phase > period)
            {
                held.sample = buffer[i];
                // Subtracting keeps the remainder, so captures average the true period. With
                // period 2.205 and phase 0 at the start, they fall on frames 3, 5, 7, 9 and then
                // 12.
                held.phase -= period;
            }
            else if (takesInput(i))
            {
                // The phase is left alone here, so the captures after a fade keep their places.
                held.sample = buffer[i];
            }
            buffer[i] = held.sample;
            held.phase += 1.0;
        }
    };
    if (fades.empty())
        hold([](std::uint32_t) { return false; });
    else
        hold([&](std::uint32_t i) { return fades[i]; });
    m_holds[channel] = held;
}

void XA_FV_Lofi::OnReset()
{
    for (std::uint32_t channel = 0; channel < m_holds.size(); ++channel)
        ResetChannel(channel);
}

void XA_FV_Lofi::ResetChannel(std::uint32_t channel)
{
    // A pending capture outlives the reset. Without it, a channel just switched on would put out
    // the cleared sample, 0, until the phase passed the period.
    if (channel < m_holds.size())
        m_holds[channel] = {.capturePending = m_holds[channel].capturePending};
}

void XA_FV_Lofi::ScaleMemory(std::uint32_t channel, float factor)
{
    if (channel < m_holds.size())
        m_holds[channel].sample *= factor;
}

// Switched on in mid-gesture, the effect would otherwise begin by holding a sample from long ago.
void XA_FV_Lofi::OnActiveChanged(std::uint32_t, bool active)
{
    // Or-ing means that switching off does not withdraw a capture still waiting for Process.
    for (Hold& hold : m_holds)
        hold.capturePending |= active;
}

double XA_FV_Lofi::PeriodOf(std::uint32_t channel, checked_float segmentProgress) const
{
    constexpr double kPeriodWithoutRate = 1024.0;
    if (!segmentProgress.IsValid())
        segmentProgress = m_progress.GetSegmentProgress(channel);
    const double rate = m_rate.GeometricAt(segmentProgress.Value());
    // At 44100 Hz, a rate of 1024 Hz gives a period of about 43.1 samples. The test keeps a rate
    // of 0 out of the division.
    return rate > 0.0 ? GetSampleRate() / rate : kPeriodWithoutRate;
}

} // namespace DSP::Fractavo
