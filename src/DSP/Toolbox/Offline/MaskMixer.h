#pragma once

#include "DSP/Toolbox/Filters/OversampledFilterbank.h"
#include "DSP/Toolbox/Offline/RegionMixer.h"
#include "DSP/Toolbox/Regions/RegionTimeSlicer.h"
#include "DSP/Toolbox/Windows/RunningHann.h"

#include <array>

namespace DSP
{

/// For any outline: mixes the two spectra bin by bin, through a mask that follows the region and is smoothed over
/// time. A block is one hop.
class MaskMixer final : public RegionMixer
{
public:
    struct Settings
    {
        std::uint32_t channels;
        float sampleRate;
        float transitionTime;
        std::uint32_t blendFrames;
    };

    MaskMixer(const PolyRegion& region, const Settings& settings);

    std::uint32_t GetBlockSize() const override { return m_dryBank.GetHop(); }
    std::uint32_t GetLatency() const override { return m_dryBank.GetLatency(); }
    /// How many frames the smoothing spreads the mask beyond the region on either side.
    std::uint64_t GetSpread() const { return std::uint64_t{m_smoothingColumns} * GetBlockSize() / kColumnsPerHop; }

    void Mix(DataTail& dry, DataTail& wet, std::uint64_t position) override;

private:
    static constexpr std::uint32_t kColumnsPerHop = 4;

    void UpdateMask(std::uint64_t position);
    void DrawSpan(Extent span, bool isHighest);

    Settings m_settings;
    OversampledFilterbank m_dryBank;
    OversampledFilterbank m_wetBank;
    DataTail m_drySpectrum;
    DataTail m_wetSpectrum;
    RegionTimeSlicer m_slicer;
    std::array<TimeColumn, kColumnsPerHop> m_columns;
    std::uint32_t m_smoothingColumns;
    RunningHanns<float> m_smoothers;
    std::vector<float> m_mask;
};

} // namespace DSP
