/*
 * Cross-fades the original and the processed audio bin by bin, with a mask drawn from the loops of
 * a region. Mix analyses a block of each, has UpdateMask slice the region into time columns and
 * smooth them, blends the spectra and writes the inverse transform over the processed audio. The
 * filterbanks and smoothers carry state between calls, so blocks have to come in order and without
 * gaps.
 */
#include "DSP/Toolbox/Offline/MaskMixer.h"

#include <algorithm>
#include <cmath>

namespace DSP
{
namespace
{

constexpr std::uint32_t kOverlap = 8;
constexpr std::uint32_t kLeastSmoothingColumns = 2;

} // namespace

MaskMixer::MaskMixer(const PolyRegion& region, const Settings& settings)
    : m_settings(settings), m_slicer(region.GetLoops())
{
    for (OversampledFilterbank* bank : {&m_dryBank, &m_wetBank})
    {
        bank->SetFormat(settings.channels, static_cast<std::uint32_t>(settings.sampleRate), kDefaultBlockSize);
        bank->SetResolution(
            {.overlap = kOverlap, .timeSpan = settings.transitionTime, .shape = FilterbankShape::kBlackman});
    }
    m_drySpectrum = m_wetSpectrum = DataTail(settings.channels, m_dryBank.GetSpectrumSize());
    m_mask.resize(m_dryBank.GetSpectrumSize() / 2);

    const double blendColumns = static_cast<double>(settings.blendFrames) * kColumnsPerHop / GetBlockSize();
    // Even a blend of 0 frames is smoothed over two columns.
    m_smoothingColumns = static_cast<std::uint32_t>(std::llround(blendColumns)) + kLeastSmoothingColumns;
    m_smoothers.Init(static_cast<std::uint32_t>(m_mask.size()), m_smoothingColumns, 0);
}

void MaskMixer::Mix(DataTail& dry, DataTail& wet, std::uint64_t position)
{
    m_dryBank.Analyze(dry.Pointers(), GetBlockSize(), m_drySpectrum.Pointers());
    m_wetBank.Analyze(wet.Pointers(), GetBlockSize(), m_wetSpectrum.Pointers());
    UpdateMask(position);

    for (std::uint32_t channel = 0; channel < m_settings.channels; ++channel)
    {
        Vec::Complex_Float* mixed = Vec::AsComplex(m_drySpectrum[channel]);
        const Vec::Complex_Float* processed = Vec::AsComplex(m_wetSpectrum[channel]);
        for (std::size_t bin = 0; bin < m_mask.size(); ++bin)
            mixed[bin] = mixed[bin] + (processed[bin] - mixed[bin]) * m_mask[bin];
    }
    // The blend was made in the dry buffer, but the wet bank alone synthesises, so one overlap-add
    // state runs through all blocks.
    m_wetBank.Synthesize(wet.Pointers(), GetBlockSize(), m_drySpectrum.Pointers());
}

// A spectrum describes the middle of its frame, half a transform ago; and the smoothers delay, so they look ahead.
void MaskMixer::UpdateMask(std::uint64_t position)
{
    const double columnWidth = static_cast<double>(GetBlockSize()) / kColumnsPerHop;
    const double first =
        static_cast<double>(position) - m_dryBank.GetFFTSize() / 2.0 + (m_smoothingColumns + 0.5) * columnWidth;
    for (std::uint32_t i = 0; i < kColumnsPerHop; ++i)
        m_columns[i].position = first + i * columnWidth;
    m_slicer.Slice(m_columns);

    for (const TimeColumn& column : m_columns)
    {
        std::ranges::fill(m_mask, 0.0f);
        for (const Extent& span : column.spans)
            DrawSpan(span, &span == &column.spans.back());
        // Each column redraws the mask, while the smoothers remember the earlier columns. Mix sees
        // the smoothed values of the last one.
        for (std::size_t bin = 0; bin < m_mask.size(); ++bin)
            m_mask[bin] = m_smoothers[bin].Process(m_mask[bin]);
    }
}

void MaskMixer::DrawSpan(Extent span, bool isHighest)
{
    const double nyquist = m_settings.sampleRate / 2;
    // The negated form also turns away a span with a NaN edge.
    if (!(span.hi >= 0 && span.lo <= nyquist))
        return;

    const auto binAt = [&](double hertz) {
        // Clamping keeps the index within the mask, as Nyquist falls on its last bin. At 48000 Hz
        // with a transform of 4096, 6000 Hz is bin 512.
        return static_cast<float>(std::clamp(hertz, 0.0, nyquist) * m_dryBank.GetFFTSize() / m_settings.sampleRate);
    };
    const float low = binAt(span.lo);
    const float high = binAt(span.hi);
    const std::ptrdiff_t lowBin = std::lround(low);
    const std::ptrdiff_t highBin = std::lround(high);
    // The last bin counts as fully covered if the column's highest span rounds to it, or if a span
    // extends to Nyquist or beyond.
    const bool reachesTheTop = highBin + 1 == std::ssize(m_mask) && (isHighest || span.hi >= nyquist);

    std::fill(m_mask.begin() + lowBin, m_mask.begin() + highBin, 1.0f);
    m_mask[lowBin] = low == 0 ? 1.0f : low - static_cast<float>(lowBin) + 0.5f;
    m_mask[highBin] = reachesTheTop ? 1.0f : static_cast<float>(highBin) - high + 0.5f;
}

} // namespace DSP
