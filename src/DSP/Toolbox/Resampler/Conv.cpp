/*
 * Convolves each channel with one kernel by multiplying spectra. SetKernel fixes the transform
 * size and the kernel's spectrum. Process cuts a block into chunks that fit behind the history,
 * and ProcessChunk filters one chunk and keeps the newest input as history for the next.
 */
#include "DSP/Toolbox/Resampler/Conv.h"

#include "Vec/Vec.h"

#include <algorithm>
#include <bit>

namespace DSP
{

template <class T>
void Conv<T>::SetChannels(std::uint32_t channels)
{
    m_recent.resize(channels);
    Reset();
}

template <class T>
void Conv<T>::SetKernel(std::span<const T> kernel)
{
    constexpr std::uint32_t kSmallestSize = 8;
    if (kernel.empty())
        return;

    m_kernel.assign(kernel.begin(), kernel.end());
    // Leaves room for a chunk larger than the history: 100 taps give a history of 99, a transform
    // of 256 and chunks of up to 157.
    m_fftSize = std::max(kSmallestSize, std::bit_ceil(2 * HistoryLength() + 1));
    m_fft.emplace(m_fftSize);
    // A real transform of N values has N / 2 + 1 complex bins, which take N + 2 numbers.
    m_work.resize(m_fftSize + 2);

    m_kernelSpectrum = m_kernel;
    m_kernelSpectrum.resize(m_work.size());
    m_fft->Forward(m_kernelSpectrum.data(), m_kernelSpectrum.data());
    Reset();
}

template <class T>
void Conv<T>::Reset()
{
    for (std::vector<T>& recent : m_recent)
        recent.assign(m_fftSize, 0);
}

template <class T>
void Conv<T>::Process(const T* const* input, std::uint32_t frames, T* const* output)
{
    const std::uint32_t chunk = m_fftSize - HistoryLength();
    for (std::size_t channel = 0; channel < m_recent.size(); ++channel)
        for (std::uint32_t start = 0; start < frames; start += chunk)
            ProcessChunk(m_recent[channel], input[channel] + start, std::min(chunk, frames - start),
                         output[channel] + start);
}

template <class T>
void Conv<T>::ProcessChunk(std::vector<T>& recent, const T* input, std::uint32_t frames, T* output)
{
    std::fill(std::copy_n(input, frames, recent.begin() + HistoryLength()), recent.end(), 0);
    m_fft->Forward(recent.data(), m_work.data());
    Vec::Mul_64fc_I(m_fftSize / 2 + 1, Vec::AsComplex(m_kernelSpectrum.data()), Vec::AsComplex(m_work.data()));
    m_fft->Inverse(m_work.data(), m_work.data());

    // The first HistoryLength() results are mixed with samples wrapped round from the end of the
    // buffer, so they are skipped.
    Vec::Copy_64f(frames, m_work.data() + HistoryLength(), output);
    // A chunk shorter than the history makes the two ranges overlap, hence a move and not a copy.
    Vec::Move_64f(HistoryLength(), recent.data() + frames, recent.data());
}

template class Conv<double>;

} // namespace DSP
