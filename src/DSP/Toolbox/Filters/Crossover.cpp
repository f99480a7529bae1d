/*
 * Splits audio with linear-phase FIR filters for all bands but the last, which is the delayed
 * input minus the other bands. Design places the band edges, samples a magnitude for each band,
 * has the kernel bank turn it into a kernel and loads the filters. The public processing methods
 * differ only in where the bands go and all run through Split. The delay line must match the
 * kernels' centre tap and the current format, so both Design and Init set it up again.
 */
#include "DSP/Toolbox/Filters/Crossover.h"

#include "Vec/Vec.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

// The bank keeps a transform ready for this length; other lengths get a temporary one on each
// design.
constexpr std::uint32_t kReadyKernelLength = 1024;
constexpr std::uint32_t kMinKernelLength = 2;
constexpr float kLowestFrequency = 0.001f;

/// A raised-cosine transition between two bands, on the axis of ln(Hz).
struct Edge
{
    float low;
    float high;

    float CosineAt(float x) const { return std::cos(std::numbers::pi_v<float> * (x - low) / (high - low)); }
};

/// Leaves even the bin at 0 Hz to the band above.
constexpr Edge kBelowEverything{-20, -20};

/// The edges of all bands, from 0 Hz to half the sample rate.
std::vector<Edge> PlaceEdges(const Crossover::Settings& settings)
{
    std::vector<float> centres;
    for (const float frequency : settings.frequencies)
        centres.push_back(std::log(std::max(kLowestFrequency, frequency)));
    const float top = std::log(settings.sampleRate / 2);
    centres.push_back(top);

    const float width = 1 - std::min(1.0f, settings.steepness);
    std::vector<Edge> edges{{kLnOfZeroHz, kLnOfZeroHz}};
    // The half width stops at the midpoint to either neighbour, so transitions may meet but not
    // overlap. The first edge has no neighbour below and gets an octave. For 200 and 800 Hz at
    // steepness 0, the first transition runs from 100 to 400 Hz and the second from 400 to 1600
    // Hz. This relies on ascending frequencies below half the sample rate.
    for (std::size_t i = 0; i + 1 < centres.size(); ++i)
    {
        const float roomBelow = i == 0 ? std::numbers::ln2_v<float> : (centres[i] - centres[i - 1]) / 2;
        const float roomAbove = (centres[i + 1] - centres[i]) / 2;
        const float halfWidth = std::min(roomBelow, roomAbove) * width;
        edges.push_back({centres[i] - halfWidth, centres[i] + halfWidth});
    }
    edges.push_back({top, top});

    if (settings.frequencies.front() <= kLowestFrequency)
        edges[1] = kBelowEverything;
    return edges;
}

float BandMagnitude(float x, Edge lower, Edge upper)
{
    // The flat parts are tested first, so an edge of zero width never reaches the division in
    // CosineAt. Within a transition the falling and rising halves add up to 1: a quarter of the
    // way up, the lower band has about 0.854 and the upper one 0.146.
    if (lower.high <= x && x <= upper.low)
        return 1;
    if (x <= lower.low || x >= upper.high)
        return 0;
    return x < lower.high ? (1 - lower.CosineAt(x)) / 2 : (1 + upper.CosineAt(x)) / 2;
}

} // namespace

Crossover::Crossover() : m_bank({kReadyKernelLength}, {}) {}

void Crossover::Design(const Settings& settings)
{
    const std::uint32_t length = settings.kernelLength;
    // The previous design stays in force.
    if (length > kMaxKernelLength)
        return;
    // PlaceEdges reads the first frequency, so an empty list must not get past this point.
    if (settings.frequencies.empty() || length < kMinKernelLength)
    {
        FreeBands();
        return;
    }

    const auto bandCount = static_cast<std::uint32_t>(settings.frequencies.size()) + 1;
    if (bandCount != GetBandCount())
        AllocateBands(bandCount);

    const std::vector<Edge> edges = PlaceEdges(settings);
    std::vector<float> magnitude(length / 2 + 1);
    for (std::uint32_t band = 0; band < bandCount; ++band)
    {
        for (std::uint32_t bin = 0; bin < magnitude.size(); ++bin)
            magnitude[bin] =
                BandMagnitude(LnFrequencyOfBin(bin, length, settings.sampleRate), edges[band], edges[band + 1]);
        m_kernels[band].resize(length);
        m_bank.DesignFromMagnitude(magnitude.data(), length, m_kernels[band].data(), {.beta = settings.beta});
    }

    // The last band has a kernel for GetBandKernel to return, but no filter.
    for (std::size_t band = 0; band < m_filters.size(); ++band)
    {
        const float* kernel = m_kernels[band].data();
        m_filters[band]->Init(GetNumChannels(), GetSampleRate(), GetMaxBlockSize());
        m_filters[band]->SetKernel(&kernel, length, 1);
    }
    // The kernel has length - 1 taps and a zero, which puts its centre at length / 2 - 1: tap 511
    // for a length of 1024. The delayed input has to line up with that tap for the subtraction in
    // Split to work.
    SetDelay(length / 2 - 1);
}

void Crossover::FreeBands()
{
    m_filters.clear();
    m_kernels.clear();
    SetDelay(0);
}

void Crossover::AllocateBands(std::uint32_t bandCount)
{
    m_filters.clear();
    m_kernels.resize(bandCount);
    for (std::uint32_t band = 0; band + 1 < bandCount; ++band)
    {
        m_filters.push_back(std::make_unique<PartConv>(
            PartConv::Options{.allowUniform = m_bPartitioned, .allowChild = m_bPartitioned}));
        // The later filters hold a pointer to the first, so they are all rebuilt together, and
        // Split has to run the first one before the others. Design still has to initialise them.
        if (band == 0)
            m_filters.back()->SetKeepSpectra(true);
        else
            m_filters.back()->ShareSpectraOf(m_filters.front().get());
    }
}

void Crossover::SetDelay(std::uint32_t frames)
{
    SetLatency(frames);
    m_delay.Init({.channels = GetNumChannels(),
                  .sampleRate = GetSampleRate(),
                  .capacity = GetMaxBlockSize(),
                  .history = frames});
}

void Crossover::GetBandKernel(std::vector<float>& kernel, std::uint32_t band) const
{
    if (band < m_kernels.size())
        kernel = m_kernels[band];
}

void Crossover::Init(std::uint32_t channels, std::uint32_t sampleRate, std::uint32_t maxBlockSize)
{
    // The base class comes first, since SetDelay reads the new format back from it.
    AudioProcessor::Init(channels, sampleRate, maxBlockSize);
    for (const auto& filter : m_filters)
        filter->Init(channels, sampleRate, maxBlockSize);
    SetDelay(GetLatency());
    m_channelPointers.resize(channels);
}

void Crossover::Reset()
{
    for (const auto& filter : m_filters)
        filter->Reset();
    m_delay.Fill(0);
}

template <class Destination>
void Crossover::Split(float* const* input, std::uint32_t frames, Destination destination)
{
    AudioProcessor::Process(input, frames, nullptr);

    // The filters read the delay line's copy of the block, which lets a band overwrite the input.
    m_delay.Append(input, frames);
    const std::size_t lastBand = m_filters.size();
    // The last band starts as the input of GetLatency() frames ago, and each filtered band is then
    // subtracted from it. The bands' destinations must therefore not overlap, and a block may not
    // exceed the maximum block size that the delay line has room for.
    for (std::uint32_t channel = 0; channel < GetNumChannels(); ++channel)
        Vec::Copy_32f(frames, m_delay[channel], destination(lastBand, channel));

    for (std::size_t band = 0; band < lastBand; ++band)
    {
        for (std::uint32_t channel = 0; channel < GetNumChannels(); ++channel)
            m_channelPointers[channel] = destination(band, channel);
        m_filters[band]->Process(m_delay.PointersAt(GetLatency()), frames, m_channelPointers.data());
        for (std::uint32_t channel = 0; channel < GetNumChannels(); ++channel)
            Vec::Sub_32f_I(frames, m_channelPointers[channel], destination(lastBand, channel));
    }
    // Moves on only now, because the filters read the new block through pointers into the line.
    m_delay.Advance(frames);
}

void Crossover::Process(float* const* input, std::uint32_t frames, float* const* output)
{
    // Each channel array needs room for GetBandCount() * frames values: with blocks of 256, band 2
    // starts at 512.
    float* const* channels = output ? output : input;
    Split(input, frames, [=](std::size_t band, std::size_t channel) { return channels[channel] + band * frames; });
}

void Crossover::ProcessToTails(float* const* input, std::uint32_t frames, DSP::DataTail* tails, std::uint32_t offset)
{
    Split(input, frames, [=](std::size_t band, std::size_t channel) { return tails[band][channel] + offset; });
}

void Crossover::ProcessToChannelBands(float* const* input, std::uint32_t frames, float* const* const* output,
                                      std::uint32_t offset)
{
    Split(input, frames, [=](std::size_t band, std::size_t channel) { return output[channel][band] + offset; });
}

void Crossover::ProcessToBandChannels(float* const* input, std::uint32_t frames, float* const* const* output,
                                      std::uint32_t offset)
{
    Split(input, frames, [=](std::size_t band, std::size_t channel) { return output[band][channel] + offset; });
}

void Crossover::ProcessWhole(const float* const* input, std::uint32_t frames, DSP::DataTail* tails)
{
    const std::uint32_t blockSize = GetMaxBlockSize();
    const std::uint32_t latency = GetLatency();
    DSP::DataTail block(GetNumChannels(), GetBandCount() * blockSize);

    // Runs on for `latency` frames of silence to flush out the end of the recording. The blocks
    // are all full size, as the filters require. Earlier audio still in the filters would leak
    // into the start, so Reset comes first if there was any.
    for (std::uint32_t position = 0; position < latency + frames; position += blockSize)
    {
        block.Fill(0);
        if (position < frames)
            block.Append(input, std::min(blockSize, frames - position), position);
        Process(block.Pointers(), blockSize, nullptr);

        // Output before `latency` is dropped. With a latency of 511, blocks of 256 and 1000
        // frames, the first block yields nothing, the second only its last frame, which becomes
        // frame 0, and the sixth its first 231, which fill 769 to 999.
        const std::uint32_t first = std::max(position, latency);
        const std::uint32_t end = std::min(position + blockSize, latency + frames);
        for (std::uint32_t band = 0; band < GetBandCount() && first < end; ++band)
            for (std::uint32_t channel = 0; channel < GetNumChannels(); ++channel)
                Vec::Copy_32f(end - first, block[channel] + band * blockSize + (first - position),
                              tails[band][channel] + (first - latency));
    }
}
