#pragma once

#include <cstdint>

/// Linear interpolation along a circular recording, for a slice of it that is replayed at a steady rate, either way.
///
/// Output sample i is read at the place x = length × (i × step) + start, in samples, computed in double and in that
/// order, since the sound depends on how it rounds. `step` is in turns of the recording per output sample, negative
/// for a backward read: 1 / length reads one sample per sample. The whole part w of x, less one length when it lies at
/// or past the end, and the sample after it give
///
///     recording[w] + (x - w) × (recording[w + 1] - recording[w]),
///
/// with the difference taken in float, the rest in double, and the result rounded to float. Where w is index 0 or
/// lies before it, or where w + 1 would wrap to index 0, the output is 0: a backward read runs into silence rather
/// than around to the end, and a forward read across the end leaves a gap of two samples.
///
/// `recording` holds `length` samples, fewer than 2^31. Every place must fit in an int32; one at or past twice the
/// length reads as 0. Both functions run on any thread and touch nothing but their arguments.
namespace Vec
{

/// In vectors wherever the whole read lies inside the recording, and one sample at a time elsewhere.
/// Its results are ReadSliceScalar_32f's, bit for bit. Only where two NaNs of different bits meet may either NaN come
/// out: the compiler orders the operands, in the scalar form as much as in this one.
void ReadSlice_32f(std::uint32_t count, const float* recording, std::uint32_t length, float* dst, double step,
                   double start);
/// One sample at a time: the plain form of ReadSlice_32f, against which the vector form is tested.
void ReadSliceScalar_32f(std::uint32_t count, const float* recording, std::uint32_t length, float* dst, double step,
                         double start);

} // namespace Vec
