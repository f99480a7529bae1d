#pragma once

#include "DSP/Toolbox/Design/KernelBank.h"
#include "DSP/Toolbox/Filters/PartConv.h"

#include <span>

/// Splits audio into linear-phase bands that add up to the input, GetLatency frames late. The last band is what the
/// others leave over, so the sum is exact whatever the filters are like.
///
/// Until it is designed there is one band. As with PartConv, blocks shorter than the kernel must be of one size.
class Crossover : public DSP::AudioProcessor
{
public:
    static constexpr std::uint32_t kMaxKernelLength = 1000000;

    struct Settings
    {
        std::span<const float> frequencies; ///< In Hz, ascending; one fewer than there are to be bands.
        std::uint32_t kernelLength;         ///< A power of two.
        float sampleRate;
        float steepness; ///< From 0, where each edge reaches halfway to its neighbour, to 1 for a step.
        float beta;      ///< Of the Kaiser window.
    };

    Crossover();

    /// Does nothing if the kernel would be longer than kMaxKernelLength.
    void Design(const Settings& settings);
    /// Whether bands may partition their kernels. Takes effect when the number of bands next changes.
    void SetPartitioned(bool partitioned) { m_bPartitioned = partitioned; }
    /// Goes back to a single band.
    void FreeBands();

    std::uint32_t GetBandCount() const { return static_cast<std::uint32_t>(m_filters.size()) + 1; }
    /// Leaves `kernel` alone if there is no such band.
    void GetBandKernel(std::vector<float>& kernel, std::uint32_t band) const;

    void Init(std::uint32_t channels, std::uint32_t sampleRate, std::uint32_t maxBlockSize) override;
    void Reset() override;

    /// Each output channel, or each input channel if in place, receives its bands one after the other.
    void Process(float* const* input, std::uint32_t frames, float* const* output) override;
    /// One tail per band. Their filled counts are left alone.
    void ProcessToTails(float* const* input, std::uint32_t frames, DSP::DataTail* tails, std::uint32_t offset);
    /// Into output[channel][band].
    void ProcessToChannelBands(float* const* input, std::uint32_t frames, float* const* const* output,
                               std::uint32_t offset);
    /// Into output[band][channel].
    void ProcessToBandChannels(float* const* input, std::uint32_t frames, float* const* const* output,
                               std::uint32_t offset);
    /// Splits a whole recording into one tail per band, with the latency taken out.
    void ProcessWhole(const float* const* input, std::uint32_t frames, DSP::DataTail* tails);

private:
    void AllocateBands(std::uint32_t bandCount);
    void SetDelay(std::uint32_t frames);

    /// `destination(band, channel)` tells where the frames go.
    template <class Destination>
    void Split(float* const* input, std::uint32_t frames, Destination destination);

    bool m_bPartitioned = true;
    std::vector<std::unique_ptr<PartConv>> m_filters; ///< Of all bands but the last.
    std::vector<std::vector<float>> m_kernels;
    DSP::DataTail m_delay;
    std::vector<float*> m_channelPointers;
    KernelBank m_bank;
};
