/*
 * Gives each element type its own plain functions over the standard algorithms for copying,
 * filling, comparing and allocating. Counts are in elements throughout, not bytes. The allocation
 * functions use new[] and the matching Free functions delete[], so arrays must not be mixed with
 * malloc and free.
 */
#include "Vec/Memory.h"

#include <algorithm>
#include <cstring>

namespace Vec
{
namespace
{

// Copies raw bytes, so T must be trivially copyable.
template <class T>
void Move(std::uint32_t count, const T* src, T* dst)
{
    // memmove must not be given null pointers even for zero bytes, so the check is what lets an
    // empty array be null.
    if (count > 0)
        std::memmove(dst, src, count * sizeof(T));
}

} // namespace

// With a count of 0, copy_n touches neither pointer. Overlapping arrays belong to the Move
// functions, since copy_n may overwrite source elements before it has read them.
void Copy_8u(std::uint32_t count, const std::uint8_t* src, std::uint8_t* dst)
{
    std::copy_n(src, count, dst);
}

void Copy_8s(std::uint32_t count, const char* src, char* dst)
{
    std::copy_n(src, count, dst);
}

void Copy_16s(std::uint32_t count, const std::int16_t* src, std::int16_t* dst)
{
    std::copy_n(src, count, dst);
}

void Copy_32s(std::uint32_t count, const std::int32_t* src, std::int32_t* dst)
{
    std::copy_n(src, count, dst);
}

void Copy_32u(std::uint32_t count, const std::uint32_t* src, std::uint32_t* dst)
{
    std::copy_n(src, count, dst);
}

void Copy_32f(std::uint32_t count, const float* src, float* dst)
{
    std::copy_n(src, count, dst);
}

void Copy_64f(std::uint32_t count, const double* src, double* dst)
{
    std::copy_n(src, count, dst);
}

void Move_8u(std::uint32_t count, const std::uint8_t* src, std::uint8_t* dst)
{
    Move(count, src, dst);
}

void Move_16s(std::uint32_t count, const std::int16_t* src, std::int16_t* dst)
{
    Move(count, src, dst);
}

void Move_32s(std::uint32_t count, const std::int32_t* src, std::int32_t* dst)
{
    Move(count, src, dst);
}

// The element count becomes bytes inside the template: 3 floats move 12 bytes.
void Move_32f(std::uint32_t count, const float* src, float* dst)
{
    Move(count, src, dst);
}

void Move_64f(std::uint32_t count, const double* src, double* dst)
{
    Move(count, src, dst);
}

// Like the other fills, this writes nothing for a count of 0, so dst may then be null.
void Set_8u(std::uint32_t count, std::uint8_t* dst, std::uint8_t value)
{
    std::fill_n(dst, count, value);
}

void Set_16s(std::uint32_t count, std::int16_t* dst, std::int16_t value)
{
    std::fill_n(dst, count, value);
}

void Set_32s(std::uint32_t count, std::int32_t* dst, std::int32_t value)
{
    std::fill_n(dst, count, value);
}

void Set_32u(std::uint32_t count, std::uint32_t* dst, std::uint32_t value)
{
    std::fill_n(dst, count, value);
}

void Set_32f(std::uint32_t count, float* dst, float value)
{
    std::fill_n(dst, count, value);
}

void Set_64f(std::uint32_t count, double* dst, double value)
{
    std::fill_n(dst, count, value);
}

void Zero_8u(std::uint32_t count, std::uint8_t* dst)
{
    std::fill_n(dst, count, 0);
}

void Zero_16s(std::uint32_t count, std::int16_t* dst)
{
    std::fill_n(dst, count, 0);
}

void Zero_32s(std::uint32_t count, std::int32_t* dst)
{
    std::fill_n(dst, count, 0);
}

void Zero_32u(std::uint32_t count, std::uint32_t* dst)
{
    std::fill_n(dst, count, 0);
}

// The integer 0 is converted to the element type, which gives positive zero here and in the double
// version.
void Zero_32f(std::uint32_t count, float* dst)
{
    std::fill_n(dst, count, 0);
}

void Zero_64f(std::uint32_t count, double* dst)
{
    std::fill_n(dst, count, 0);
}

// Two empty arrays compare equal.
bool Equal_8u(std::uint32_t count, const std::uint8_t* a, const std::uint8_t* b)
{
    return std::equal(a, a + count, b);
}

// Plain new[] leaves the elements uninitialised and throws std::bad_alloc when it fails, so
// callers have no null result to test. A count of 0 still returns a pointer that has to be freed.
std::uint8_t* Malloc_8u(std::uint32_t count)
{
    return new std::uint8_t[count];
}

std::int16_t* Malloc_16s(std::uint32_t count)
{
    return new std::int16_t[count];
}

float* Malloc_32f(std::uint32_t count)
{
    return new float[count];
}

double* Malloc_64f(std::uint32_t count)
{
    return new double[count];
}

// delete[] ignores null, so an array that was never allocated can be passed.
void Free_8u(std::uint8_t* array)
{
    delete[] array;
}

void Free_16s(std::int16_t* array)
{
    delete[] array;
}

void Free_32f(float* array)
{
    delete[] array;
}

void Free_64f(double* array)
{
    delete[] array;
}

} // namespace Vec
