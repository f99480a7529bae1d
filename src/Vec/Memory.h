/*
 * Declares one function per element type for each array operation, the suffix naming the type, so
 * that callers pass element counts and never byte sizes. Memory from a Malloc function belongs to
 * the caller until it goes to the Free function of the same type.
 */
#pragma once

#include <cstdint>

/// Copying, filling and allocating arrays. With a count of 0 the pointers may be null.
namespace Vec
{

/// The arrays must not overlap.
void Copy_8u(std::uint32_t count, const std::uint8_t* src, std::uint8_t* dst);
// Takes plain char, whose signedness depends on the platform; the copy does not depend on it.
void Copy_8s(std::uint32_t count, const char* src, char* dst);
void Copy_16s(std::uint32_t count, const std::int16_t* src, std::int16_t* dst);
void Copy_32s(std::uint32_t count, const std::int32_t* src, std::int32_t* dst);
void Copy_32u(std::uint32_t count, const std::uint32_t* src, std::uint32_t* dst);
void Copy_32f(std::uint32_t count, const float* src, float* dst);
void Copy_64f(std::uint32_t count, const double* src, double* dst);

/// The arrays may overlap.
void Move_8u(std::uint32_t count, const std::uint8_t* src, std::uint8_t* dst);
// Source and destination may be shifted against each other in either direction, as when a buffer
// drops its oldest samples.
void Move_16s(std::uint32_t count, const std::int16_t* src, std::int16_t* dst);
void Move_32s(std::uint32_t count, const std::int32_t* src, std::int32_t* dst);
void Move_32f(std::uint32_t count, const float* src, float* dst);
void Move_64f(std::uint32_t count, const double* src, double* dst);

// The value is stored count times as a whole element: a count of 4 here writes 4 bytes, in Set_16s
// 8 bytes.
void Set_8u(std::uint32_t count, std::uint8_t* dst, std::uint8_t value);
void Set_16s(std::uint32_t count, std::int16_t* dst, std::int16_t value);
void Set_32s(std::uint32_t count, std::int32_t* dst, std::int32_t value);
void Set_32u(std::uint32_t count, std::uint32_t* dst, std::uint32_t value);
void Set_32f(std::uint32_t count, float* dst, float value);
void Set_64f(std::uint32_t count, double* dst, double value);

void Zero_8u(std::uint32_t count, std::uint8_t* dst);
void Zero_16s(std::uint32_t count, std::int16_t* dst);
void Zero_32s(std::uint32_t count, std::int32_t* dst);
void Zero_32u(std::uint32_t count, std::uint32_t* dst);
void Zero_32f(std::uint32_t count, float* dst);
void Zero_64f(std::uint32_t count, double* dst);

// True if all count bytes match, and so also for a count of 0.
bool Equal_8u(std::uint32_t count, const std::uint8_t* a, const std::uint8_t* b);

/// An uncleared array, to be given to the Free function of its type. Never null.
std::uint8_t* Malloc_8u(std::uint32_t count);
std::int16_t* Malloc_16s(std::uint32_t count);
float* Malloc_32f(std::uint32_t count);
double* Malloc_64f(std::uint32_t count);

// Null is accepted and does nothing.
void Free_8u(std::uint8_t* array);
void Free_16s(std::int16_t* array);
void Free_32f(float* array);
void Free_64f(double* array);

} // namespace Vec
