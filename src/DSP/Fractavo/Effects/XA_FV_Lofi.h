#pragma once

#include "DSP/Fractavo/Effects/Effect.h"
#include "Util/Object/checked_value.h"

#include <span>
#include <vector>

namespace DSP::Fractavo
{

/// Lowers the sample rate by holding samples, unfiltered. The rate sweeps in Hz.
class XA_FV_Lofi : public Effect<XA_FV_Lofi>
{
public:
    XA_FV_Lofi(const ElementImpl& parent, ProgressMaster& progress);

    void Process(float* buffer, std::uint32_t frames, std::uint32_t channel) { Process(buffer, frames, channel, {}); }

    /// Lets its input through wherever `fades` is set, one flag a frame (or none): a hold would turn a fade's slope
    /// into steps as large as the slope times the period, far steeper than those of the sound itself. A caller that
    /// holds the segment's progress already hands it in, and it is not asked for again.
    void Process(float* buffer, std::uint32_t frames, std::uint32_t channel, std::span<const bool> fades,
                 checked_float segmentProgress = {});

    /// As Reset, for one channel alone: the others play on undisturbed.
    void ResetChannel(std::uint32_t channel);

    /// The channel's held sample, as if what it held had been `factor` times as loud.
    void ScaleMemory(std::uint32_t channel, float factor);

protected:
    /// What tells one layer's lo-fi from the other's.
    struct Variant
    {
        const char* name;
        const char* activeName;
        const char* lockName;
        float startRate;
        float endRate;
    };

    XA_FV_Lofi(const ElementImpl& parent, ProgressMaster& progress, const Variant& variant);

private:
    struct Hold
    {
        double phase = 0.0; ///< samples since the last capture
        float sample = 0.0f;
        bool capturePending = false;
    };

    void OnReset() override;
    void OnActiveChanged(std::uint32_t index, bool active);
    double PeriodOf(std::uint32_t channel, checked_float segmentProgress) const;

    ProgressMaster& m_progress;
    Sweep m_rate;
    std::vector<Hold> m_holds;
};

} // namespace DSP::Fractavo
