#pragma once

#include "DSP/Toolbox/Blocks/DataTail.h"
#include "DSP/Toolbox/Resampler/QvResampler.h"

#include <span>

namespace QvResampler
{

/// Resamples by L / M with one filter: time is counted in L-ths of an input frame, outputs lie M of those apart, and
/// each is the dot product of the recent input with the filter's phase for that fraction.
class PolyphaseStage
{
public:
    PolyphaseStage(const Format& format, const Params& params);

    /// The coefficients per phase that a design starts from.
    static std::uint32_t TapsFor(const Format& format, const Params& params);

    void Reset();
    void Process(const double* const* input, double* const* output);

    bool IsApproximate() const { return m_phases.size() != m_up; }
    /// In output frames, not rounded.
    double GetDelay() const { return m_delay; }
    std::uint32_t GetMaxBlock() const;
    std::uint32_t GetBlockCount(std::uint32_t callsAhead) const;
    std::vector<double> GetFilter() const;

private:
    std::uint32_t AffordablePhases(const Params& params) const;
    void Deal(std::span<const double> filter, std::uint32_t phaseCount);
    void CountBlocks();
    const std::vector<double>& CurrentPhase() const;

    Format m_format;
    std::uint32_t m_up;
    std::uint32_t m_down;
    std::uint32_t m_taps;
    double m_delay = 0;
    std::vector<std::vector<double>> m_phases;
    std::vector<std::uint32_t> m_blockCounts; ///< They repeat.
    DSP::DataTailT<double> m_history;

    std::uint32_t m_phaseIndex = 0;
    std::uint32_t m_readPosition = 0;
    std::size_t m_blockCounter = 0;
};

} // namespace QvResampler
