#pragma once

#include "Vec/FFTImpl.h"

#include <optional>
#include <span>
#include <vector>

namespace DSP
{

/// Overlap-save convolution without latency, for blocks of any size. Only the two setters allocate, and both start
/// it from silence.
template <class T>
class Conv
{
public:
    void SetChannels(std::uint32_t channels);
    void SetKernel(std::span<const T> kernel);
    const std::vector<T>& GetKernel() const { return m_kernel; }

    void Reset();
    /// Needs a kernel. Input and output may be the same arrays.
    void Process(const T* const* input, std::uint32_t frames, T* const* output);

private:
    void ProcessChunk(std::vector<T>& recent, const T* input, std::uint32_t frames, T* output);
    std::uint32_t HistoryLength() const { return static_cast<std::uint32_t>(m_kernel.size()) - 1; }

    std::uint32_t m_fftSize = 0;
    std::optional<FFTImpl<T>> m_fft;
    std::vector<T> m_kernel;
    std::vector<T> m_kernelSpectrum;
    std::vector<T> m_work;
    std::vector<std::vector<T>> m_recent; ///< Per channel: the history, and room for a chunk.
};

} // namespace DSP
