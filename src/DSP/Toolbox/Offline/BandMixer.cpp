/*
 * Splits the original and the processed audio into three bands each and builds the result from the
 * original's outer bands and the processed middle one, writing it over the processed audio.
 */
#include "DSP/Toolbox/Offline/BandMixer.h"

#include "DSP/Toolbox/Filters/OversampledFilterbank.h"
#include "Vec/Arithmetic.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace DSP
{

BandMixer::BandMixer(std::uint32_t channels, float sampleRate, FrequencyRange band, float transitionTime)
{
    constexpr float kKaiserBeta = 15;

    const std::array frequencies{band.lo, band.hi};
    const std::uint32_t length = std::min(OversampledFilterbank::SizeFor(transitionTime, sampleRate),
                                          std::bit_floor(Crossover::kMaxKernelLength));
    // Both splits get the same design, so their bands are equally late and can be summed sample by
    // sample.
    for (Crossover* split : {&m_drySplit, &m_wetSplit})
    {
        split->Init(channels, static_cast<std::uint32_t>(std::round(sampleRate)), kDefaultBlockSize);
        split->Design({.frequencies = frequencies,
                       .kernelLength = length,
                       .sampleRate = sampleRate,
                       .steepness = 1,
                       .beta = kKaiserBeta});
    }
    m_dryBands.fill(DataTail(channels, kDefaultBlockSize));
    m_wetBands = m_dryBands;
}

void BandMixer::Mix(DataTail& dry, DataTail& wet, std::uint64_t)
{
    m_drySplit.ProcessToTails(dry.Pointers(), kDefaultBlockSize, m_dryBands.data(), 0);
    m_wetSplit.ProcessToTails(wet.Pointers(), kDefaultBlockSize, m_wetBands.data(), 0);
    for (std::uint32_t channel = 0; channel < m_drySplit.GetNumChannels(); ++channel)
    {
        // This overwrites the wet input, which is possible because both splits have already
        // consumed their blocks. The position plays no part, as the band is the same at all times.
        Vec::Add_32f(kDefaultBlockSize, m_wetBands[Inside][channel], m_dryBands[Below][channel], wet[channel]);
        Vec::Add_32f_I(kDefaultBlockSize, m_dryBands[Above][channel], wet[channel]);
    }
}

} // namespace DSP
