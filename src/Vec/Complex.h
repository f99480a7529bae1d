#pragma once

#include <cstdint>

/// Arithmetic on complex arrays, and their conversion to and from pairs of real arrays.
namespace Vec
{

template <class T>
struct Complex
{
    T re;
    T im;

    constexpr Complex Conjugate() const { return {re, -im}; }
    constexpr T Power() const { return re * re + im * im; }

    friend constexpr Complex operator+(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }
    friend constexpr Complex operator-(Complex a, Complex b) { return {a.re - b.re, a.im - b.im}; }
    friend constexpr Complex operator*(Complex a, T factor) { return {a.re * factor, a.im * factor}; }
    friend constexpr Complex operator*(Complex a, Complex b)
    {
        return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
    }
};

using Complex_Float = Complex<float>;
using Complex_Double = Complex<double>;

/// Views interleaved (real, imaginary) values, such as the spectrum of a real signal, as complex elements.
template <class T>
Complex<T>* AsComplex(T* pairs)
{
    return reinterpret_cast<Complex<T>*>(pairs);
}

template <class T>
const Complex<T>* AsComplex(const T* pairs)
{
    return reinterpret_cast<const Complex<T>*>(pairs);
}

void Mul_32fc_I(std::uint32_t count, const Complex_Float* src, Complex_Float* srcDst);
void Mul_64fc_I(std::uint32_t count, const Complex_Double* src, Complex_Double* srcDst);
void Mul_32fc(std::uint32_t count, const Complex_Float* a, const Complex_Float* b, Complex_Float* dst);
/// srcDst += a * b
void AddProduct_32fc(std::uint32_t count, const Complex_Float* a, const Complex_Float* b, Complex_Float* srcDst);

/// The reciprocal of each value, or 1 / level where its magnitude is below `level`. Needs a positive level.
void InvThresh_32fc_I(std::uint32_t count, Complex_Float* srcDst, float level);
void InvThresh_64fc_I(std::uint32_t count, Complex_Double* srcDst, double level);

void Magnitude_32fc(std::uint32_t count, const Complex_Float* src, float* dst);
void Magnitude_64f(std::uint32_t count, const double* re, const double* im, double* dst);
void PowerSpectr_32fc(std::uint32_t count, const Complex_Float* src, float* dst);
void CartToPolar_32fc(std::uint32_t count, const Complex_Float* src, float* magnitude, float* phase);
void PolarToCart_32fc(std::uint32_t count, const float* magnitude, const float* phase, Complex_Float* dst);

/// Weaves two arrays into `count` pairs.
void RealToCplx_16s(std::uint32_t count, const std::int16_t* re, const std::int16_t* im, std::int16_t* dst);
void RealToCplx_32f(std::uint32_t count, const float* re, const float* im, float* dst);
/// Splits `count` pairs into two arrays.
void CplxToReal_16s(std::uint32_t count, const std::int16_t* src, std::int16_t* re, std::int16_t* im);
void CplxToReal_32f(std::uint32_t count, const float* src, float* re, float* im);

} // namespace Vec
