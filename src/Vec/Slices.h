#pragma once

#include <cstdint>

/// Linear interpolation along a circular recording, for a slice of it that is replayed at a steady rate, either way.
///
/// Output sample i is read at the place x = length × (i × step) + start, in samples, computed in double and in that
/// order, since the sound depends on how it rounds. `step` is in turns of the recording per output sample, negative
/// for a backward read: 1 / length reads one sample per sample. With w the whole part of x (rounded down) taken
/// around the ring into 0 to length - 1, and w' the index after it (0 after the last),
///
///     recording[w] + (x - floor(x)) × (recording[w'] - recording[w]),
///
/// with the difference taken in float, the rest in double, and the result rounded to float. A read that runs off
/// either end goes on at the other without a gap, since a replayed slice that falls silent for a sample clicks.
///
/// `recording` holds `length` samples, fewer than 2^31. Every place must fit in an int32; one that is not finite
/// reads as 0. Both functions run on any thread and touch nothing but their arguments.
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

/// `count` samples of a read, from its sample `first` on: the part of it that one call asks for.
struct SlicePart
{
    std::uint32_t count;
    std::uint32_t first;
};

/// As ReadSlice_32f, for samples `first` to `first + count - 1` of a read, into dst[0] on: its output sample i is read
/// at x = length × ((first + i) × step) + start. A read in several parts gives what it gives in one, bit for bit.
void ReadSliceFrom_32f(SlicePart part, const float* recording, std::uint32_t length, float* dst, double step,
                       double start);

} // namespace Vec
