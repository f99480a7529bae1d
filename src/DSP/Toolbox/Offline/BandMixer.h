#pragma once

#include "DSP/Toolbox/Filters/Crossover.h"
#include "DSP/Toolbox/Offline/RegionMixer.h"
#include "DSP/Toolbox/Regions/Region.h"

#include <array>

namespace DSP
{

/// For a rectangle: the middle band of the processed audio, between the outer bands of the original.
class BandMixer final : public RegionMixer
{
public:
    BandMixer(std::uint32_t channels, float sampleRate, FrequencyRange band, float transitionTime);

    std::uint32_t GetLatency() const override { return m_drySplit.GetLatency(); }
    void Mix(DataTail& dry, DataTail& wet, std::uint64_t position) override;

private:
    enum Band
    {
        Below,
        Inside,
        Above,
        BandCount
    };

    Crossover m_drySplit;
    Crossover m_wetSplit;
    std::array<DataTail, BandCount> m_dryBands;
    std::array<DataTail, BandCount> m_wetBands;
};

} // namespace DSP
