#pragma once

#include "DSP/Fractavo/Effects/Effect.h"
#include "Util/Object/checked_value.h"

#include <span>

namespace DSP::Fractavo
{

/// Makes the noise pulse with the repeats of a stutter gesture, by an amount that sweeps.
///
/// The stutter gate opens at once where a repeat begins, and lets go at once where the gesture stops; the repeats fade
/// in and out there, and so does the noise: its gain moves from one sample to the next by no more than a declick's
/// step, from 0 to 1 in 3 ms. Per channel, audio thread.
class XA_FV_NoiseMicroAmp final : public Effect<XA_FV_NoiseMicroAmp>
{
public:
    XA_FV_NoiseMicroAmp(const ElementImpl& parent, ProgressMaster& progress);

    /// `gateGains` holds what the stutter gesture's gate did to each sample of the same segment. A caller that holds
    /// the segment's progress already hands it in, and it is not asked for again.
    void Process(float* buffer, std::uint32_t frames, std::uint32_t channel, const double* gateGains,
                 checked_float segmentProgress = {});

    /// Where no gate applies: a gain that a gate left below 1 glides back up.
    void Release(float* buffer, std::uint32_t frames, std::uint32_t channel);

private:
    static constexpr std::uint32_t kChannels = 2;
    static constexpr std::uint32_t kRunFrames = 32;

    void GateRun(std::span<float> buffer, std::uint32_t channel, const double* gateGains, float amount);
    template <std::size_t kExtent>
    void GateFrames(std::span<float, kExtent> buffer, std::uint32_t channel, const double* gateGains, float amount);
    double Glide(std::uint32_t channel, double target);

    ProgressMaster& m_progress;
    Sweep m_amount;
    double m_mostStep;
    /// The last that each channel applied. A reset keeps it: it follows the gesture, not the sound.
    std::array<double, kChannels> m_gains{1.0, 1.0};
};

} // namespace DSP::Fractavo
