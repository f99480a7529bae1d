/*
 * Turns audio into spectra of overlapping windowed frames, and spectra back into audio by
 * overlap-add. Configure fixes the hop, window length and transform size, then rebuilds the
 * buffers and windows that depend on them. Analyze keeps the most recent input for frames that
 * reach back before the block, while Synthesize keeps the frame tails that reach past it. Both use
 * the same work buffer, so they must not run at the same time on one object.
 */
#include "DSP/Toolbox/Filters/OversampledFilterbank.h"

#include "DSP/Toolbox/Windows/Windows.h"
#include "Vec/Vec.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace DSP
{
namespace
{

constexpr std::uint32_t kSmallestSize = 8;
constexpr std::uint32_t kLargestSize = 1u << 30;
/// Rounding up to a power of two from about 1 / sqrt(2) of the span lands nearest to it.
constexpr float kRoundingShare = 0.7f;
constexpr double kSincSynthesisBeta = 14.0;

void MultiplyBySinc(std::span<float> window)
{
    const auto length = static_cast<float>(window.size());
    for (std::size_t i = 0; i < window.size(); ++i)
    {
        const float fromCentre = static_cast<float>(i) + 0.5f - (length - 1) / 2;
        const float angle = fromCentre * 4 * std::numbers::pi_v<float> / length;
        // The quotient is 0 / 0 at the peak, where its limit is 1.
        window[i] *= angle == 0 ? 1.0f : std::sin(angle) / angle;
    }
}

} // namespace

std::uint32_t OversampledFilterbank::SizeFor(float timeSpan, float sampleRate)
{
    std::uint32_t size = kSmallestSize;
    // At 48000 Hz, 0.02 s is 960 samples, and 0.7 of that is 672, so 512 is doubled to 1024. A
    // span of 1400 samples also gives 1024, but 1500 gives 2048. The upper limit keeps the
    // doubling from overflowing.
    while (size < kLargestSize && static_cast<float>(size) < kRoundingShare * timeSpan * sampleRate)
        size *= 2;
    return size;
}

std::uint32_t OversampledFilterbank::LatencyFor(const Resolution& resolution, std::uint32_t sampleRate)
{
    const std::uint32_t length =
        resolution.windowLength.ValueOr(SizeFor(resolution.timeSpan, static_cast<float>(sampleRate)));
    return length - length / resolution.overlap;
}

void OversampledFilterbank::SetFormat(std::uint32_t channels, std::uint32_t sampleRate, std::uint32_t maxBlockSize)
{
    m_channels = channels;
    m_sampleRate = sampleRate;
    m_maxBlockSize = maxBlockSize;
    // Configure never leaves a hop of 0, so 0 means there is no framing to rebuild yet. An
    // existing framing keeps its size in samples; after a change of sample rate, SetResolution has
    // to be called again to fit the time span.
    if (m_hop > 0)
        Rebuild();
}

void OversampledFilterbank::SetResolution(const Resolution& resolution)
{
    const std::uint32_t size = SizeFor(resolution.timeSpan, static_cast<float>(m_sampleRate));
    Configure({.fftSize = size,
               .hop = size / resolution.overlap,
               .windowLength = resolution.windowLength,
               .shape = resolution.shape});
}

void OversampledFilterbank::Configure(const Framing& framing)
{
    // An overlap larger than the transform size divides down to a hop of 0, which becomes 1 here.
    // A window at least one hop long leaves no input samples between frames, and one no longer
    // than the transform fits the work buffer.
    m_hop = std::clamp(framing.hop, 1u, framing.fftSize);
    m_windowLength = std::clamp(framing.windowLength.ValueOr(framing.fftSize), m_hop, framing.fftSize);
    m_fft.SetSize(framing.fftSize);
    m_work.resize(framing.fftSize);
    Rebuild();
    ShapeWindows(framing.shape);
    NormaliseWindows();
}

void OversampledFilterbank::Reset()
{
    m_history.Fill(0);
    m_overlap.Fill(0);
}

void OversampledFilterbank::Rebuild()
{
    m_history.Init({.channels = m_channels, .sampleRate = m_sampleRate, .capacity = GetLatency()});
    m_overlap.Init(m_history.GetFormat());

    const auto rate = static_cast<float>(m_sampleRate);
    const float binWidth = rate / static_cast<float>(GetFFTSize());
    m_lowerEdges.resize(GetSpectrumSize() / 2);
    m_upperEdges.resize(m_lowerEdges.size());
    for (std::size_t bin = 0; bin < m_lowerEdges.size(); ++bin)
    {
        // Each bin reaches half a bin to either side, cut off at 0 Hz and half the sample rate. At
        // 48000 Hz and size 1024, bin 0 covers 0 to 23.4 Hz and bin 1 covers 23.4 to 70.3 Hz.
        m_lowerEdges[bin] = std::max((static_cast<float>(bin) - 0.5f) * binWidth, 0.0f);
        m_upperEdges[bin] = std::min((static_cast<float>(bin) + 0.5f) * binWidth, rate / 2);
    }
}

void OversampledFilterbank::ShapeWindows(float shape)
{
    m_analysisWindow.assign(m_windowLength, 1);
    if (shape >= 0)
        KBDWindow_32f(m_analysisWindow.data(), m_windowLength, shape);
    else if (shape == FilterbankShape::kBlackman)
        BlackmanWindow(m_analysisWindow.data(), m_windowLength);
    else
        RaisedCosineWindow(m_analysisWindow.data(), m_windowLength, WindowNormalisation::None, 1);
    m_synthesisWindow = m_analysisWindow;

    // Other negative shapes get a pair of unlike windows: a raised cosine times a sinc for
    // analysis, and a Kaiser window for synthesis.
    if (shape < 0 && shape != FilterbankShape::kHann && shape != FilterbankShape::kBlackman)
    {
        MultiplyBySinc(m_analysisWindow);
        m_synthesisWindow.assign(m_windowLength, 2 * static_cast<float>(m_hop) / static_cast<float>(m_windowLength));
        KaiserWindowMul_32f(m_synthesisWindow.data(), m_windowLength, WindowNormalisation::Mean, kSincSynthesisBeta);
    }
}

// The windows' product must sum to one hop for overlapping frames to add up to unity gain.
void OversampledFilterbank::NormaliseWindows()
{
    const double halfLength = m_windowLength / 2.0;
    const double product =
        std::inner_product(m_analysisWindow.begin(), m_analysisWindow.end(), m_synthesisWindow.begin(), 0.0);
    // The two factors multiply to m_hop / product, so the summed product becomes exactly one hop.
    // Any constant gain that either window had before cancels out of the round trip.
    Vec::MulC_32f_I(m_windowLength, m_analysisWindow.data(), static_cast<float>(halfLength / product));
    Vec::MulC_32f_I(m_windowLength, m_synthesisWindow.data(), static_cast<float>(m_hop / halfLength));
}

void OversampledFilterbank::Analyze(const float* const* input, std::uint32_t frames, float* const* spectra,
                                    std::uint32_t inputOffset, std::uint32_t spectrumOffset)
{
    const std::uint32_t fresh = std::min(GetLatency(), frames);
    const std::uint32_t kept = GetLatency() - fresh;
    for (std::uint32_t channel = 0; channel < m_history.GetFormat().channels; ++channel)
    {
        const float* block = input[channel] + inputOffset;
        float* history = m_history[channel];
        // `frames` should be a multiple of the hop, since a remainder gets no frame of its own.
        // Frame number `hop` ends (hop + 1) * m_hop samples into the block, so the first one
        // already contains a hop of new input.
        for (std::uint32_t hop = 0; hop < frames / m_hop; ++hop)
            AnalyzeFrame(history, block, (hop + 1) * m_hop,
                         spectra[channel] + spectrumOffset + hop * GetSpectrumSize());

        // The history is updated after the frames have read it. A block shorter than the history
        // shifts it by `fresh` samples; a longer one replaces it with its own end.
        Vec::Move_32f(kept, history + fresh, history);
        Vec::Copy_32f(fresh, block + frames - fresh, history + kept);
    }
}

void OversampledFilterbank::AnalyzeFrame(const float* history, const float* block, std::uint32_t frameEnd,
                                         float* spectrum)
{
    // With a window of 1024 and a hop of 256, the first frame takes 768 samples from the end of
    // the history and 256 from the block. From the fourth frame on, the history is not needed.
    const std::uint32_t fromBlock = std::min(frameEnd, m_windowLength);
    const std::uint32_t fromHistory = m_windowLength - fromBlock;
    const float* window = m_analysisWindow.data();
    Vec::Mul_32f(fromHistory, history + GetLatency() - fromHistory, window, m_work.data());
    Vec::Mul_32f(fromBlock, block + frameEnd - fromBlock, window + fromHistory, m_work.data() + fromHistory);
    Vec::Zero_32f(GetFFTSize() - m_windowLength, m_work.data() + m_windowLength);
    m_fft.Forward(m_work.data(), spectrum);
}

void OversampledFilterbank::Synthesize(float* const* output, std::uint32_t frames, const float* const* spectra,
                                       std::uint32_t outputOffset, std::uint32_t spectrumOffset)
{
    const std::uint32_t due = std::min(GetLatency(), frames);
    const std::uint32_t kept = GetLatency() - due;
    for (std::uint32_t channel = 0; channel < m_overlap.GetFormat().channels; ++channel)
    {
        const std::span block(output[channel] + outputOffset, frames);
        float* overlap = m_overlap[channel];
        // Tails due in this block are moved out before new frames are added, and the rest shift to
        // the front. The freed end must be zero because AddFrame adds to what is there.
        Vec::Copy_32f(due, overlap, block.data());
        Vec::Zero_32f(frames - due, block.data() + due);
        Vec::Move_32f(kept, overlap + due, overlap);
        Vec::Zero_32f(due, overlap + kept);

        for (std::uint32_t hop = 0; hop < frames / m_hop; ++hop)
            AddFrame(spectra[channel] + spectrumOffset + hop * GetSpectrumSize(), block.subspan(hop * m_hop), overlap);
    }
}

void OversampledFilterbank::AddFrame(const float* spectrum, std::span<float> restOfBlock, float* overlap)
{
    m_fft.Inverse(spectrum, m_work.data());
    const std::uint32_t inBlock = std::min(static_cast<std::uint32_t>(restOfBlock.size()), m_windowLength);
    const float* window = m_synthesisWindow.data();
    // A frame starts at its hop in the block, and what does not fit goes to the start of the
    // overlap, which is where the next block begins. With a window of 1024 and a hop of 256, the
    // last frame of a block puts 256 samples in it and 768 in the overlap.
    Vec::AddProduct_32f(inBlock, m_work.data(), window, restOfBlock.data());
    Vec::AddProduct_32f(m_windowLength - inBlock, m_work.data() + inBlock, window + inBlock, overlap);
}

} // namespace DSP
