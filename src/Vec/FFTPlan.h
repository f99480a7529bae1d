#pragma once

#include "Vec/FFTCore.h"

#include <complex>
#include <kissfft/kissfft.hh>
#include <optional>

/// What the states of FFT.h are made of.
namespace Vec::Detail
{

/// The one complex forward transform that all families are built on: KissFFT at the sizes of audio-rate work, the
/// radix-2 core at the others.
template <class T>
class ForwardKernel
{
public:
    explicit ForwardKernel(std::uint32_t order) : m_data(std::size_t{1} << order)
    {
        if (order < kMinLibraryOrder || order > kMaxLibraryOrder)
        {
            m_core.emplace(order);
            return;
        }
        m_library.emplace(Size(), false);
        m_libraryInput.resize(Size());
        m_libraryOutput.resize(Size());
    }

    std::size_t Size() const { return m_data.size(); }

    /// Transforms the values input(0) to input(Size() - 1). The result lasts until the next call.
    template <class Input>
    const Complex<T>* Transform(Input input)
    {
        for (std::size_t i = 0; i < Size(); ++i)
            m_data[i] = input(i);
        if (m_core)
            m_core->Forward(m_data.data());
        else
            RunLibrary();
        return m_data.data();
    }

private:
    static constexpr std::uint32_t kMinLibraryOrder = 3;
    static constexpr std::uint32_t kMaxLibraryOrder = 13;

    void RunLibrary()
    {
        for (std::size_t i = 0; i < Size(); ++i)
            m_libraryInput[i] = {m_data[i].re, m_data[i].im};
        m_library->transform(m_libraryInput.data(), m_libraryOutput.data());
        for (std::size_t i = 0; i < Size(); ++i)
            m_data[i] = {m_libraryOutput[i].real(), m_libraryOutput[i].imag()};
    }

    std::vector<Complex<T>> m_data;
    std::optional<FFTCore<T>> m_core;
    std::optional<kissfft<T>> m_library;
    std::vector<std::complex<T>> m_libraryInput;
    std::vector<std::complex<T>> m_libraryOutput;
};

/// Complex transforms. The inverse is the forward transform between two conjugations.
template <class T>
class ComplexPlan
{
public:
    explicit ComplexPlan(std::uint32_t order) : m_kernel(order) {}

    void Forward(const Complex<T>* src, Complex<T>* dst)
    {
        const Complex<T>* result = m_kernel.Transform([src](std::size_t i) { return src[i]; });
        for (std::size_t i = 0; i < m_kernel.Size(); ++i)
            dst[i] = result[i];
    }

    void Inverse(const Complex<T>* src, Complex<T>* dst)
    {
        const Complex<T>* result = m_kernel.Transform([src](std::size_t i) { return src[i].Conjugate(); });
        for (std::size_t i = 0; i < m_kernel.Size(); ++i)
            dst[i] = result[i].Conjugate() * InverseScale();
    }

    void Forward(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm) { TransformSplit(srcRe, srcIm, dstRe, dstIm, 1); }

    /// Exchanging the real and imaginary arrays does the work of conjugating.
    void Inverse(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm)
    {
        TransformSplit(srcIm, srcRe, dstIm, dstRe, InverseScale());
    }

private:
    T InverseScale() const { return 1 / static_cast<T>(m_kernel.Size()); }

    void TransformSplit(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, T scale)
    {
        const Complex<T>* result = m_kernel.Transform([=](std::size_t i) { return Complex<T>{srcRe[i], srcIm[i]}; });
        for (std::size_t i = 0; i < m_kernel.Size(); ++i)
        {
            dstRe[i] = result[i].re * scale;
            dstIm[i] = result[i].im * scale;
        }
    }

    ForwardKernel<T> m_kernel;
};

/// Real transforms at half the cost: even samples ride in the real parts of a complex signal, odd samples in the
/// imaginary parts, and the two spectra are told apart by their symmetry.
template <class T>
class RealPlan
{
public:
    explicit RealPlan(std::uint32_t order) : m_kernel(order - 1), m_twiddles(MakeTwiddles<T>(2 * m_kernel.Size())) {}

    void Forward(const T* src, T* dst)
    {
        const std::size_t half = m_kernel.Size();
        const Complex<T>* packed = m_kernel.Transform([src](std::size_t i) { return AsComplex(src)[i]; });

        Complex<T>* bins = AsComplex(dst);
        bins[0] = {packed[0].re + packed[0].im, 0};
        bins[half] = {packed[0].re - packed[0].im, 0};
        for (std::size_t k = 1; k < half; ++k)
            bins[k] = Untangle(packed[k], packed[half - k].Conjugate(), k);
    }

    void Inverse(const T* src, T* dst)
    {
        const std::size_t half = m_kernel.Size();
        const Complex<T>* bins = AsComplex(src);

        // Untangling the conjugate spectrum gives the conjugate of the packed one, ready for the forward kernel.
        const Complex<T>* packed = m_kernel.Transform([&](std::size_t k) {
            return k == 0 ? Untangle({bins[0].re, 0}, {bins[half].re, 0}, 0)
                          : Untangle(bins[k].Conjugate(), bins[half - k], k);
        });

        const T scale = 1 / static_cast<T>(half);
        for (std::size_t i = 0; i < half; ++i)
            AsComplex(dst)[i] = packed[i].Conjugate() * scale;
    }

private:
    Complex<T> Untangle(Complex<T> bin, Complex<T> mirror, std::size_t k) const
    {
        const Complex<T> even = bin + mirror;
        const Complex<T> difference = bin - mirror;
        const Complex<T> odd{difference.im, -difference.re};
        return (even + odd * m_twiddles[k]) * T{0.5};
    }

    ForwardKernel<T> m_kernel;
    std::vector<Complex<T>> m_twiddles;
};

} // namespace Vec::Detail
