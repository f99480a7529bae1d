/*
 * Converts planar audio between two rates with a bank of filter phases. The constructor designs
 * the filter, deals it into phases and derives the delay, the block counts and the history size.
 * Process appends a block to the history, moves a read position and a phase index through it
 * output by output, then drops the input it has finished with. Those two and the block counter
 * carry over between calls, so a caller has to follow GetBlockCount for the side that does not
 * drive.
 */
#include "DSP/Toolbox/Resampler/PolyphaseStage.h"

#include "DSP/Toolbox/Resampler/DesignFilter.h"
#include "Vec/Reductions.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace QvResampler
{
namespace
{

constexpr std::uint32_t kTapMultiple = 4;

/// Where a filter's weight is centred, as a share of the way from its last coefficient back to its first.
double CentreOfMass(std::span<const double> filter)
{
    // A filter with all its weight on the last coefficient comes out as 0, a symmetric one as 0.5.
    double moment = 0;
    double mass = 0;
    for (std::size_t i = 0; i < filter.size(); ++i)
    {
        moment += static_cast<double>(i) * filter[i];
        mass += filter[i];
    }
    const double centroid = static_cast<float>(moment / mass);
    return std::clamp(1 - centroid / static_cast<double>(filter.size() - 1), 0.0, 1.0);
}

} // namespace

PolyphaseStage::PolyphaseStage(const Format& format, const Params& params)
    : m_format(format),
      m_up(format.outRate / std::gcd(format.inRate, format.outRate)),
      m_down(format.inRate / std::gcd(format.inRate, format.outRate)),
      m_taps(TapsFor(format, params))
{
    const std::uint32_t phaseCount = AffordablePhases(params);
    std::vector<double> filter(m_taps);
    // At equal rates this filter is used as it stands: it passes the newest frame straight
    // through, with no delay.
    filter.back() = 1;
    if (m_up != m_down)
    {
        filter = DesignFilter({.length = m_taps * phaseCount,
                               .phases = phaseCount,
                               .outputStep = std::rint(static_cast<double>(m_down) * phaseCount / m_up),
                               .multiple = kTapMultiple * phaseCount},
                              params);
    }
    // Deal raises m_taps when the design has lengthened the filter, so the delay and the history
    // size have to come after it. From 44100 to 48000 with 132 taps and linear phase, the delay is
    // 66 * 160 / 147, about 71.8 output frames.
    Deal(filter, phaseCount);
    m_delay = CentreOfMass(filter) * m_taps * m_up / m_down;

    CountBlocks();
    m_history.Init({.channels = format.channels,
                    .capacity = format.drive == Drive::Input ? format.maxBlock : GetMaxBlock(),
                    .history = m_taps - 1});
}

std::uint32_t PolyphaseStage::TapsFor(const Format& format, const Params& params)
{
    if (format.inRate == format.outRate)
        return kTapMultiple;
    // A falling rate stretches the filter over more input frames: 96000 to 48000 with a length of
    // 32 gives (64 + 1) * 4 = 260 taps.
    const float stretch = std::max(1.0f, static_cast<float>(format.inRate) / static_cast<float>(format.outRate));
    // Never negative, so adding a half rounds to the nearest tap.
    const float exact = stretch * static_cast<float>(params.length);
    const auto taps = static_cast<std::uint32_t>(exact + 0.5f); // NOLINT(bugprone-incorrect-roundings)
    return (taps + 1) * kTapMultiple;
}

std::uint32_t PolyphaseStage::AffordablePhases(const Params& params) const
{
    const std::uint64_t total = std::uint64_t{m_taps} * m_up;
    const std::uint64_t perPhase = m_taps * (GrownLength(total, params) / total);
    if (perPhase * m_up <= params.maxTotalLength)
        return m_up;
    // Comes to at least 1 after rounding, since perPhase is 4 or more. With 132 taps, 44101 phases
    // wanted and a limit of 500000, the result is 3789.
    const float phases = static_cast<float>(params.maxTotalLength + perPhase - 1) / static_cast<float>(perPhase);
    return std::min(static_cast<std::uint32_t>(std::round(phases)), m_up);
}

// Phase p takes the coefficients that lie p, p + phaseCount and so on before the last. Six
// coefficients in 3 phases put 2 and 5 in phase 0, 1 and 4 in phase 1, and 0 and 3 in phase 2.
void PolyphaseStage::Deal(std::span<const double> filter, std::uint32_t phaseCount)
{
    m_taps = static_cast<std::uint32_t>(filter.size() / phaseCount);
    m_phases.assign(phaseCount, std::vector<double>(m_taps));
    for (std::size_t i = 0; i < filter.size(); ++i)
        m_phases[phaseCount - 1 - i % phaseCount][i / phaseCount] = filter[i];
}

std::vector<double> PolyphaseStage::GetFilter() const
{
    const std::size_t phaseCount = m_phases.size();
    std::vector<double> filter(phaseCount * m_taps);
    for (std::size_t i = 0; i < filter.size(); ++i)
        filter[i] = m_phases[phaseCount - 1 - i % phaseCount][i / phaseCount];
    return filter;
}

// A block is worth a fractional number of frames on the other side; the fractions are carried from call to call.
// Outputs are counted rounding up, since one is due as soon as the frame at or before its time has come.
void PolyphaseStage::CountBlocks()
{
    const bool inputDriven = m_format.drive == Drive::Input;
    const std::uint64_t numerator = std::uint64_t{m_format.maxBlock} * (inputDriven ? m_up : m_down);
    const std::uint32_t denominator = inputDriven ? m_down : m_up;

    // After as many calls as the denominator, the carry is back where it began, so the table holds
    // a whole cycle. Input blocks of 4 at a ratio of 2 / 3 give 3, 3 and 2 outputs, 8 for 12
    // frames.
    m_blockCounts.resize(denominator);
    std::uint64_t carry = inputDriven ? denominator - 1 : 0;
    for (std::uint32_t& count : m_blockCounts)
    {
        count = static_cast<std::uint32_t>((carry + numerator) / denominator);
        carry = (carry + numerator) % denominator;
    }
}

std::uint32_t PolyphaseStage::GetMaxBlock() const
{
    const std::uint64_t block = m_format.maxBlock;
    return static_cast<std::uint32_t>(m_format.drive == Drive::Input ? block * m_up / m_down : block * m_down / m_up) +
           1;
}

std::uint32_t PolyphaseStage::GetBlockCount(std::uint32_t callsAhead) const
{
    return m_blockCounts[(m_blockCounter + callsAhead) % m_blockCounts.size()];
}

void PolyphaseStage::Reset()
{
    m_history.Fill(0);
    m_phaseIndex = 0;
    m_readPosition = 0;
    m_blockCounter = 0;
}

const std::vector<double>& PolyphaseStage::CurrentPhase() const
{
    if (!IsApproximate())
        return m_phases[m_phaseIndex];
    const float phaseRatio = static_cast<float>(m_phases.size()) / static_cast<float>(m_up);
    const auto nearest = static_cast<std::size_t>(std::rint(static_cast<float>(m_phaseIndex) * phaseRatio));
    // Rounding can land one past the end: with 3789 phases standing in for 44101, index 44100
    // gives 3789 and is held to 3788.
    return m_phases[std::min(nearest, m_phases.size() - 1)];
}

void PolyphaseStage::Process(const double* const* input, double* const* output)
{
    const bool inputDriven = m_format.drive == Drive::Input;
    const std::uint32_t inputFrames = inputDriven ? m_format.maxBlock : GetBlockCount(0);
    const std::uint32_t outputFrames = inputDriven ? GetBlockCount(0) : m_format.maxBlock;

    m_history.Append(input, inputFrames);
    for (std::uint32_t frame = 0; frame < outputFrames; ++frame)
    {
        // Going up in rate and driven by the output, a block's last frames can reach one frame past the input.
        // That frame has the filter's outermost weight and is left out.
        const std::uint32_t taps = std::min(m_taps, m_history.GetFilled() - m_readPosition);
        const double* weights = CurrentPhase().data();
        for (std::uint32_t channel = 0; channel < m_format.channels; ++channel)
            output[channel][frame] = Vec::DotProd_64f(taps, m_history[channel] + m_readPosition, weights);

        // At 160 / 147, index 0 steps to 147 within the same input frame; the next step makes 294,
        // which is one frame on and index 134.
        const std::uint64_t time = std::uint64_t{m_phaseIndex} + m_down;
        m_readPosition += static_cast<std::uint32_t>(time / m_up);
        m_phaseIndex = static_cast<std::uint32_t>(time % m_up);
    }

    m_history.Advance(inputFrames);
    // This does not wrap below 0. Input-driven output counts round up, so the position has reached
    // the end of the block; output-driven input counts round down to exactly the frames it moved.
    m_readPosition -= inputFrames;
    m_blockCounter = (m_blockCounter + 1) % m_blockCounts.size();
}

} // namespace QvResampler
