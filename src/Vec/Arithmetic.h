#pragma once

#include <cstdint>

/// Element-wise arithmetic on real arrays.
namespace Vec
{

void AddC_32f_I(std::uint32_t count, float* srcDst, float c);
void AddC_64f_I(std::uint32_t count, double* srcDst, double c);
void AddC_32u_I(std::uint32_t count, std::uint32_t* srcDst, std::uint32_t c);
void AddC_32f(std::uint32_t count, const float* src, float* dst, float c);
void AddC_32u(std::uint32_t count, const std::uint32_t* src, std::uint32_t c, std::uint32_t* dst);
void Add_32f_I(std::uint32_t count, const float* src, float* srcDst);
void Add_64f_I(std::uint32_t count, const double* src, double* srcDst);
void Add_32f(std::uint32_t count, const float* a, const float* b, float* dst);
void Add_64f(std::uint32_t count, const double* a, const double* b, double* dst);
/// srcDst += a * b
void AddProduct_32f(std::uint32_t count, const float* a, const float* b, float* srcDst);

void SubC_32f_I(std::uint32_t count, float* srcDst, float c);
void SubC_64f_I(std::uint32_t count, double* srcDst, double c);
/// srcDst = c - srcDst
void SubCRev_32f_I(std::uint32_t count, float* srcDst, float c);
void SubCRev_64f_I(std::uint32_t count, double* srcDst, double c);
/// srcDst -= src
void Sub_32f_I(std::uint32_t count, const float* src, float* srcDst);
void Sub_64f_I(std::uint32_t count, const double* src, double* srcDst);

void MulC_32f_I(std::uint32_t count, float* srcDst, float c);
void MulC_64f_I(std::uint32_t count, double* srcDst, double c);
void MulC_32f(std::uint32_t count, const float* src, float* dst, float c);
void MulC_64f(std::uint32_t count, const double* src, double* dst, double c);
void Mul_32f_I(std::uint32_t count, const float* src, float* srcDst);
void Mul_64f_I(std::uint32_t count, const double* src, double* srcDst);
void Mul_32f(std::uint32_t count, const float* a, const float* b, float* dst);
void Mul_64f(std::uint32_t count, const double* a, const double* b, double* dst);

/// dst = a / b
void Div_32f(std::uint32_t count, const float* a, const float* b, float* dst);
/// dst = (src - sub) * (1 / div)
void Normalize_32f(std::uint32_t count, const float* src, float* dst, float sub, float div);
void Normalize_64f(std::uint32_t count, const double* src, double* dst, double sub, double div);

/// The natural logarithm, but -1e35 for values within 1e-36 of zero, so that silence stays finite.
float FlooredLn(float value);
void Ln_32f_I(std::uint32_t count, float* srcDst);
void Ln_64f(std::uint32_t count, const double* src, double* dst);
void Exp_32f(std::uint32_t count, const float* src, float* dst);

/// The reciprocal of each value, whose magnitude is first raised to `level`. Zero counts as positive.
void InvThresh_32f_I(std::uint32_t count, float* srcDst, float level);
void InvThresh_64f_I(std::uint32_t count, double* srcDst, double level);

/// Raises values below `level` to it.
void Threshold_LT_32f_I(std::uint32_t count, float* srcDst, float level);
void Threshold_LT_64f_I(std::uint32_t count, double* srcDst, double level);
/// Lowers values above `level` to it.
void Threshold_GT_32f_I(std::uint32_t count, float* srcDst, float level);
void Threshold_GT_64f_I(std::uint32_t count, double* srcDst, double level);
/// `bounds` holds the lowest and the highest value allowed.
void Clip_32f_I(std::uint32_t count, float* srcDst, const float* bounds);
/// srcDst = max(src, srcDst)
void MaxEvery_32f_I(std::uint32_t count, const float* src, float* srcDst);

} // namespace Vec
