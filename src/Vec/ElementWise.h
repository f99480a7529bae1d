#pragma once

#include <cstddef>

/// The loops behind the element-wise functions, in the plain shape that the compiler vectorises.
namespace Vec::Detail
{

template <class Source, class Result, class Operation>
void Map(std::size_t count, const Source* src, Result* dst, Operation operation)
{
    for (std::size_t i = 0; i < count; ++i)
        dst[i] = operation(src[i]);
}

template <class Source, class Result, class Operation>
void Zip(std::size_t count, const Source* a, const Source* b, Result* dst, Operation operation)
{
    for (std::size_t i = 0; i < count; ++i)
        dst[i] = operation(a[i], b[i]);
}

} // namespace Vec::Detail
