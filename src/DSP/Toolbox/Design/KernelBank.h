#pragma once

#include "DSP/Toolbox/Design/EQBand.h"
#include "Util/Object/checked_value.h"
#include "Util/Object/noncopyable.h"
#include "Vec/FFTImpl.h"

#include <span>
#include <vector>

namespace DSP
{
class ElementHost;
}

/// Designs FIR kernels in the frequency domain, with transforms and work space kept ready for a fixed set of
/// lengths. Lengths are powers of two, and a response of length N has N / 2 + 1 bins. One thread at a time.
class KernelBank : noncopyable
{
public:
    struct Shaping
    {
        float beta = 0;               ///< Of the Kaiser window.
        const float* phase = nullptr; ///< In radians per bin; linear phase if null.
        std::uint32_t taps = 0;       ///< At most N. By default N - 1 taps are written, and a zero after them.
    };

    enum class Scale
    {
        Decibels,
        Amplitude
    };

    /// Where an analysis goes; each array may be null.
    struct Response
    {
        float* magnitude = nullptr;
        float* phase = nullptr; ///< In radians, without the kernel's overall delay.
        float* delay = nullptr; ///< In samples, relative to that delay.
        bool keepUnwrapped = false;
    };

    /// `doubleLengths` serve the minimum-phase conversion. A provider lends the float transforms, of any length.
    KernelBank(std::vector<std::uint32_t> lengths, std::vector<std::uint32_t> doubleLengths,
               DSP::ElementHost* provider = nullptr);

    checked_uint FindLength(std::uint32_t length) const;
    checked_uint FindDoubleLength(std::uint32_t length) const;

    /// The kernel with a sampled magnitude, centred on its middle tap. `kernel` may be the magnitude's array.
    void DesignFromMagnitude(const float* magnitude, std::uint32_t length, float* kernel, const Shaping& shaping);
    static void DesignOnce(const float* magnitude, std::uint32_t length, float* kernel, const Shaping& shaping);

    /// These do nothing unless `doubleLength` is one of the bank's. The longer it is, the truer the magnitude stays.
    void MinimumPhase(double* kernel, std::uint32_t taps, std::uint32_t doubleLength);
    void MinimumPhaseFloat(float* kernel, std::uint32_t taps, std::uint32_t doubleLength);
    void DesignMinimumPhase(const float* magnitude, std::uint32_t length, float* kernel, std::uint32_t doubleLength,
                            float beta);

    static void EQResponse(float sampleRate, std::span<const EQBand> bands, float* response, std::uint32_t length,
                           Scale scale);
    /// N - 1 taps and a zero, each band with the phase that its weight asks for. Needs the double length 4 N.
    void DesignEQ(std::span<const EQBand> bands, std::uint32_t length, float* kernel, float sampleRate, float beta);

    /// Does nothing if the bank has no transform of that length.
    void AnalyseResponse(const float* kernel, std::uint32_t taps, std::uint32_t length, const Response& response);

private:
    /// Null if there is none; otherwise the float scratch is sized for it.
    Vec::FFTState_Float* PrepareTransform(std::uint32_t length);
    std::uint8_t* WorkBuffer() const;

    DSP::ElementHost* m_pProvider;
    std::vector<std::uint32_t> m_lengths;
    std::vector<std::uint32_t> m_doubleLengths;
    std::vector<Vec::FFTImpl<Vec::FFTState_Float, float>> m_floatStates;
    std::vector<Vec::FFTImpl<Vec::FFTState_Complex_Double, double>> m_doubleStates;
    std::vector<float> m_timeScratch;
    std::vector<float> m_spectrumScratch;
    std::vector<double> m_doubleKernel;
    std::vector<double> m_re;
    std::vector<double> m_im;
    std::vector<double> m_magnitude;
};
