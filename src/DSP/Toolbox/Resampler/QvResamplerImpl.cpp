/*
 * Resamples blocks of audio in one of two layouts, chosen whenever the parameters or the format
 * are set. Either one polyphase stage does all the work, or the input is doubled in rate with
 * zeros, filtered by convolution and passed to a short polyphase stage. Whether the pre-filter
 * exists records that choice, and processing, latency, reset and filter export all branch on it.
 * Float blocks take the same path through double buffers.
 */
#include "DSP/Toolbox/Resampler/QvResamplerImpl.h"

#include "DSP/Toolbox/Resampler/DesignFilter.h"
#include "Vec/Convert.h"

#include <algorithm>
#include <cmath>

namespace QvResampler
{
namespace
{

constexpr std::uint32_t kShortestTwoStageLength = 16;
constexpr std::uint32_t kOversampling = 2;
constexpr std::uint32_t kPreFilterMultiple = 4;
constexpr std::uint32_t kSecondStageLength = 8;
constexpr float kSecondStageAttenuation = 200;

} // namespace

QvResamplerImpl::QvResamplerImpl(const Format& format, const Params& params) : m_format(format)
{
    SetParams(params);
}

void QvResamplerImpl::Reconfigure(const Format& format)
{
    // The format goes in first because SetParams reads it to choose the layout and size the
    // buffers.
    m_format = format;
    SetParams(m_params);
}

void QvResamplerImpl::SetParams(const Params& params)
{
    m_params = params;
    // Dropped first because only BuildTwoStages makes a new one; a leftover would send a single
    // stage's audio down the two-stage path.
    m_preFilter.reset();
    if (IsInputDriven() && m_format.inRate != m_format.outRate && params.length >= kShortestTwoStageLength)
        BuildTwoStages();
    else
        m_stage.emplace(m_format, params);

    // Sized after the stage exists, since GetMaxBlock asks the stage. The driving side has blocks
    // of maxBlock frames, and the other side gets the stage's upper bound.
    m_input.Init({.channels = m_format.channels, .capacity = IsInputDriven() ? m_format.maxBlock : GetMaxBlock()});
    m_output.Init({.channels = m_format.channels, .capacity = IsInputDriven() ? GetMaxBlock() : m_format.maxBlock});
}

void QvResamplerImpl::BuildTwoStages()
{
    Format doubled = m_format;
    doubled.inRate *= kOversampling;
    doubled.maxBlock *= kOversampling;
    const float outputStep = static_cast<float>(doubled.inRate) / static_cast<float>(doubled.outRate);

    std::vector<double> kernel = DesignFilter({.length = kOversampling * PolyphaseStage::TapsFor(m_format, m_params),
                                               .phases = kOversampling,
                                               .outputStep = outputStep,
                                               .multiple = kPreFilterMultiple},
                                              m_params);
    std::ranges::reverse(kernel);
    m_preFilter.emplace();
    m_preFilter->SetChannels(m_format.channels);
    m_preFilter->SetKernel(kernel);
    m_doubled.Init({.channels = m_format.channels, .capacity = doubled.maxBlock});

    // From 44100 to 48000 the step is 88200 / 48000 = 1.8375 and is used as it is; 48000 to 44100
    // gives 2.18, held to 2, and 44100 to 192000 gives 0.46, raised to 1.
    m_stage.emplace(doubled, Params{.length = kSecondStageLength,
                                    .bandwidth = std::clamp<float>(outputStep, 1, kOversampling),
                                    .attenuation = kSecondStageAttenuation});
}

bool QvResamplerImpl::GetFilter(double* destination, std::uint32_t capacity) const
{
    const std::vector<double> filter = m_preFilter ? m_preFilter->GetKernel() : m_stage->GetFilter();
    if (capacity < filter.size())
        return false;
    std::ranges::copy(filter, destination);
    return true;
}

void QvResamplerImpl::Reset()
{
    if (m_preFilter)
        m_preFilter->Reset();
    m_stage->Reset();
}

std::int64_t QvResamplerImpl::GetLatency() const
{
    // The true delay is a little under the nominal one, so a half is rounded down.
    constexpr double kTieBreak = 0.001;

    double delay = m_stage->GetDelay();
    if (m_preFilter)
    {
        // The centre tap counts samples at the doubled rate, so it is converted to output frames:
        // tap 64 from 44100 to 48000 adds 64 * 48000 / 88200, about 34.8.
        const std::size_t centreTap = m_preFilter->GetKernel().size() / 2;
        const auto centre = static_cast<float>(centreTap);
        delay += static_cast<float>(m_format.outRate) * centre / static_cast<float>(kOversampling * m_format.inRate);
    }
    return std::llround(delay - kTieBreak);
}

void QvResamplerImpl::Process(const float* const* input, float* const* output)
{
    const std::uint32_t inputFrames = IsInputDriven() ? m_format.maxBlock : GetBlockCount(0);
    const std::uint32_t outputFrames = IsInputDriven() ? GetBlockCount(0) : m_format.maxBlock;

    for (std::uint32_t channel = 0; channel < m_format.channels; ++channel)
        Vec::Convert_32f64f(inputFrames, input[channel], m_input[channel]);
    ProcessDouble(m_input.Pointers(), m_output.Pointers());
    for (std::uint32_t channel = 0; channel < m_format.channels; ++channel)
        Vec::Convert_64f32f(outputFrames, m_output[channel], output[channel]);
}

void QvResamplerImpl::ProcessDouble(const double* const* input, double* const* output)
{
    if (!m_preFilter)
    {
        m_stage->Process(input, output);
        return;
    }

    // The pre-filter writes its output back into this buffer, so the last block must be cleared
    // before new samples go into the even slots; the odd ones have to be zero.
    m_doubled.Fill(0);
    for (std::uint32_t channel = 0; channel < m_format.channels; ++channel)
        for (std::uint32_t frame = 0; frame < m_format.maxBlock; ++frame)
            m_doubled[channel][kOversampling * frame] = input[channel][frame];
    m_preFilter->Process(m_doubled.Pointers(), m_doubled.GetSize(), m_doubled.Pointers());
    m_stage->Process(m_doubled.Pointers(), output);
}

} // namespace QvResampler
