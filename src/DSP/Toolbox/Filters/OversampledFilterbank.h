#pragma once

#include "DSP/Toolbox/Blocks/DataTail.h"
#include "Util/Object/checked_value.h"
#include "Vec/RealFFT.h"

#include <span>

namespace DSP
{

/// Shapes of a filterbank's windows. A shape of 0 or more is the alpha of a Kaiser-Bessel-derived window.
namespace FilterbankShape
{
constexpr float kHann = -1;
constexpr float kBlackman = -2;
constexpr float kSinc = -3; ///< As is every other negative shape.
} // namespace FilterbankShape

/// A short-time Fourier transform and its inverse by weighted overlap-add. Spectra that are left alone give back the
/// input, GetLatency frames late.
///
/// Call SetFormat, then SetResolution or Configure, then Analyze and Synthesize with whole numbers of hops. Each hop
/// of each channel has one spectrum of GetSpectrumSize values.
class OversampledFilterbank
{
public:
    struct Resolution
    {
        std::uint32_t overlap;     ///< Hops per transform length.
        checked_uint windowLength; ///< The transform's length if absent.
        float timeSpan;            ///< Roughly the seconds that one transform covers.
        float shape;
    };

    struct Framing
    {
        std::uint32_t fftSize;
        std::uint32_t hop;
        checked_uint windowLength; ///< From the hop to the transform's length, which it is if absent.
        float shape;
    };

    /// The transform length that suits a time span in seconds.
    static std::uint32_t SizeFor(float timeSpan, float sampleRate);
    static std::uint32_t LatencyFor(const Resolution& resolution, std::uint32_t sampleRate);

    void SetFormat(std::uint32_t channels, std::uint32_t sampleRate, std::uint32_t maxBlockSize);
    void SetResolution(const Resolution& resolution);
    void Configure(const Framing& framing);
    void Reset();

    void Analyze(const float* const* input, std::uint32_t frames, float* const* spectra, std::uint32_t inputOffset = 0,
                 std::uint32_t spectrumOffset = 0);
    void Synthesize(float* const* output, std::uint32_t frames, const float* const* spectra,
                    std::uint32_t outputOffset = 0, std::uint32_t spectrumOffset = 0);

    std::uint32_t GetMaxBlockSize() const { return m_maxBlockSize; }
    std::uint32_t GetFFTSize() const { return m_fft.GetSize(); }
    std::uint32_t GetSpectrumSize() const { return GetFFTSize() + 2; }
    std::uint32_t GetHop() const { return m_hop; }
    std::uint32_t GetLatency() const { return m_windowLength - m_hop; }

    /// The band of each bin, in Hz.
    std::span<const float> GetLowerEdges() const { return m_lowerEdges; }
    std::span<const float> GetUpperEdges() const { return m_upperEdges; }

private:
    void Rebuild();
    void ShapeWindows(float shape);
    void NormaliseWindows();
    void AnalyzeFrame(const float* history, const float* block, std::uint32_t frameEnd, float* spectrum);
    void AddFrame(const float* spectrum, std::span<float> restOfBlock, float* overlap);

    std::uint32_t m_channels = 0;
    std::uint32_t m_sampleRate = 0;
    std::uint32_t m_maxBlockSize = 0;
    std::uint32_t m_windowLength = 0;
    std::uint32_t m_hop = 0;
    std::vector<float> m_lowerEdges;
    std::vector<float> m_upperEdges;
    RealFFT m_fft;
    std::vector<float> m_work;
    std::vector<float> m_analysisWindow;
    std::vector<float> m_synthesisWindow;
    DataTail m_history;
    DataTail m_overlap;
};

} // namespace DSP
