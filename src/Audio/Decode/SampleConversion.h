#pragma once

#include "Audio/Decode/FormatInfo.h"

#include <cstdint>
#include <span>

namespace Audio::Decode
{

enum class SampleType
{
    Other, ///< Can only be read raw.
    UInt8, ///< 128 is silence.
    Int16,
    Int24,
    Int32,
    Float32,
};

SampleType GetSampleType(const FormatInfo& format);

/// Turns big-endian samples of `width` bytes into little-endian ones.
void ReverseSamples(std::span<unsigned char> bytes, unsigned width);

/// From every type but `Other`. Stored samples are little-endian and aligned for their type.
void ConvertSamples(SampleType type, const void* pStored, std::span<float> out);

/// From `Int16`, `Int24`, `Int32` and `Float32`.
void ConvertSamples(SampleType type, const void* pStored, std::span<double> out);

/// From `Int16`, `Int24` and `Float32`, truncating toward zero and saturating.
void ConvertSamples(SampleType type, const void* pStored, std::span<std::int16_t> out);

/// As `ConvertSamples`, but deals the `frames` interleaved frames out to one array per channel on the way, in one
/// pass. The values are the same.
void ConvertDeinterleaved(SampleType type, const void* pStored, unsigned frames, std::span<float* const> channels);
void ConvertDeinterleaved(SampleType type, const void* pStored, unsigned frames,
                          std::span<std::int16_t* const> channels);

} // namespace Audio::Decode
