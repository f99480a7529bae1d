/*
 * Converts stored little-endian samples to float, double or 16-bit integers, either as one
 * interleaved run or dealt out to one array per channel. GetSampleType turns a format into the
 * type that the converters switch on. Integers are scaled so that full scale is 1.0. Where both
 * routes exist they have to give the same values, so a change to a scale or a rounding belongs in
 * both. A type that a converter does not handle leaves its output untouched.
 */
#include "Audio/Decode/SampleConversion.h"

#include "Vec/Convert.h"
#include "Vec/WiderVectors.h"

#include <algorithm>
#include <array>

namespace Audio::Decode
{
namespace
{

constexpr float kUInt8Silence = 128.0f;
constexpr int kInt16FractionBits = 15;
constexpr int kInt32FractionBits = 31;
constexpr float kInt24Step = 0x1p-23f;
constexpr int kInt24StepsPerInt16Step = 256;
constexpr std::size_t kInt24Width = 3;

int Int24At(const unsigned char* pBytes)
{
    // Only the top byte is signed, which carries the sign into the upper bits: FF FF FF gives 255
    // + 65280 - 65536 = -1, and 00 00 80 gives -8388608.
    return pBytes[0] | pBytes[1] << 8 | static_cast<signed char>(pBytes[2]) << 16;
}

/// Calls `convert` with the value of each packed 24-bit sample.
template <typename Sample, typename Convert>
void ConvertInt24(const void* pStored, std::span<Sample> out, Convert convert)
{
    const auto* pBytes = static_cast<const unsigned char*>(pStored);
    for (Sample& sample : out)
    {
        sample = static_cast<Sample>(convert(Int24At(pBytes)));
        pBytes += kInt24Width;
    }
}

float Int24ToFloat(int sample)
{
    // Exact, since a 24-bit integer fits in a float's significand; hence the double output can
    // come this way too.
    return static_cast<float>(sample) * kInt24Step;
}

// These give exactly what the vector routines give: the integer in single precision, times a power of two.
constexpr float kInt16Step = 0x1p-15f;
// The integer is rounded to 24 significant bits before it is scaled, so 2147483647 gives exactly
// 1.0.
constexpr float kInt32Step = 0x1p-31f;

float UInt8ToFloat(float sample)
{
    // 0 gives -1.0, 128 gives 0.0 and 255 gives 0.9921875.
    return (sample - kUInt8Silence) / kUInt8Silence;
}

/// Writes `sampleAt(k)`, the value of interleaved sample k, to its channel. Stereo, the common case, has a loop of
/// its own that the compiler vectorises.
template <typename Sample, typename SampleAt>
[[gnu::always_inline]] inline void DealOut(unsigned frames, std::span<Sample* const> channels, SampleAt sampleAt)
{
    constexpr std::size_t kStereo = 2;
    if (channels.size() == kStereo)
    {
        // The promise of no overlap lets the compiler vectorise without checking for it; the two
        // channels must therefore be separate arrays, and neither may hold the stored samples.
        Sample* __restrict pLeft = channels[0];
        Sample* __restrict pRight = channels[1];
        for (std::size_t frame = 0; frame < frames; ++frame)
        {
            pLeft[frame] = sampleAt(kStereo * frame);
            pRight[frame] = sampleAt(kStereo * frame + 1);
        }
        return;
    }
    // Runs on across frames: with three channels, frame 1 takes samples 3, 4 and 5.
    std::size_t sample = 0;
    for (std::size_t frame = 0; frame < frames; ++frame)
        for (Sample* pChannel : channels)
            pChannel[frame] = sampleAt(sample++);
}

} // namespace

SampleType GetSampleType(const FormatInfo& format)
{
    using enum SampleType;
    // Indexed by bytes per sample: 3 gives Int24, while 0 and widths above 4 give Other.
    static constexpr std::array kIntegersByWidth{Other, UInt8, Int16, Int24, Int32};

    const unsigned width = format.m_nBytesPerSample;
    if (format.m_bFloat)
        return width == sizeof(float) ? Float32 : Other;
    return width < kIntegersByWidth.size() ? kIntegersByWidth[width] : Other;
}

void ReverseSamples(std::span<unsigned char> bytes, unsigned width)
{
    // The length must be a whole number of samples and the width not 0, or the iterator misses the
    // end. With a width of 3, 12 34 56 becomes 56 34 12.
    for (auto sample = bytes.begin(); sample != bytes.end(); sample += width)
        std::reverse(sample, sample + width);
}

void ConvertSamples(SampleType type, const void* pStored, std::span<float> out)
{
    const auto count = static_cast<unsigned>(out.size());
    switch (type)
    {
    case SampleType::UInt8:
        std::transform(static_cast<const std::uint8_t*>(pStored), static_cast<const std::uint8_t*>(pStored) + count,
                       out.begin(), [](float sample) { return (sample - kUInt8Silence) / kUInt8Silence; });
        break;
    case SampleType::Int16:
        // Fifteen fraction bits divide by 32768: -32768 gives -1.0 and 16384 gives 0.5.
        Vec::Convert_16s32f_Sfs(count, static_cast<const std::int16_t*>(pStored), out.data(), kInt16FractionBits);
        break;
    case SampleType::Int24:
        ConvertInt24(pStored, out, Int24ToFloat);
        break;
    case SampleType::Int32:
        Vec::Convert_32s32f_Sfs(count, static_cast<const std::int32_t*>(pStored), out.data(), kInt32FractionBits);
        break;
    case SampleType::Float32:
        std::copy_n(static_cast<const float*>(pStored), count, out.begin());
        break;
    case SampleType::Other:
        break;
    }
}

void ConvertDeinterleaved(SampleType type, const void* pStored, unsigned frames, std::span<float* const> channels)
{
    // The same bytes seen as each type; only the pointer that matches `type` is read through.
    const auto* pBytes = static_cast<const unsigned char*>(pStored);
    const auto* pUInt8 = static_cast<const std::uint8_t*>(pStored);
    const auto* pInt16 = static_cast<const std::int16_t*>(pStored);
    const auto* pInt32 = static_cast<const std::int32_t*>(pStored);
    const auto* pFloat = static_cast<const float*>(pStored);
    // Choosing the type outside the loop gives each type a loop of its own with no branch on it
    // per sample.
    switch (type)
    {
    case SampleType::UInt8:
        DealOut(frames, channels, [=](std::size_t k) { return UInt8ToFloat(pUInt8[k]); });
        break;
    case SampleType::Int16:
        DealOut(frames, channels, [=](std::size_t k) { return static_cast<float>(pInt16[k]) * kInt16Step; });
        break;
    case SampleType::Int24:
        DealOut(frames, channels, [=](std::size_t k) { return Int24ToFloat(Int24At(pBytes + kInt24Width * k)); });
        break;
    case SampleType::Int32:
        DealOut(frames, channels, [=](std::size_t k) { return static_cast<float>(pInt32[k]) * kInt32Step; });
        break;
    case SampleType::Float32:
        DealOut(frames, channels, [=](std::size_t k) { return pFloat[k]; });
        break;
    case SampleType::Other:
        break;
    }
}

// Wider vectors, where the processor has them, deal out more samples at once.
FRACTAVO_WIDER_VECTORS void ConvertDeinterleaved(SampleType type, const void* pStored, unsigned frames,
                                                 std::span<std::int16_t* const> channels)
{
    const auto* pBytes = static_cast<const unsigned char*>(pStored);
    const auto* pInt16 = static_cast<const std::int16_t*>(pStored);
    const auto* pFloat = static_cast<const float*>(pStored);
    switch (type)
    {
    case SampleType::Int16:
        DealOut(frames, channels, [=](std::size_t k) { return pInt16[k]; });
        break;
    case SampleType::Int24:
        DealOut(frames, channels, [=](std::size_t k) {
            // Division truncates toward zero, as the interleaved conversion does, where a shift
            // would round down: -1 gives 0, not -1. The extremes, -32768 and 32767, fit.
            return static_cast<std::int16_t>(Int24At(pBytes + kInt24Width * k) / kInt24StepsPerInt16Step);
        });
        break;
    case SampleType::Float32:
        DealOut(frames, channels, [=](std::size_t k) {
            std::int16_t sample = 0;
            // Uses the routine of the interleaved conversion one sample at a time, so that
            // rounding and saturation agree: 0.5 gives 16384 and 1.0 is held at 32767.
            Vec::Convert_32f16s_Sfs(1, pFloat + k, &sample, -kInt16FractionBits, Vec::Rounding::TowardZero);
            return sample;
        });
        break;
    default:
        break;
    }
}

void ConvertSamples(SampleType type, const void* pStored, std::span<double> out)
{
    const auto count = static_cast<unsigned>(out.size());
    switch (type)
    {
    case SampleType::Int16:
        Vec::Convert_16s64f_Sfs(count, static_cast<const std::int16_t*>(pStored), out.data(), kInt16FractionBits);
        break;
    case SampleType::Int24:
        ConvertInt24(pStored, out, Int24ToFloat);
        break;
    case SampleType::Int32:
        Vec::Convert_32s64f_Sfs(count, static_cast<const std::int32_t*>(pStored), out.data(), kInt32FractionBits);
        break;
    case SampleType::Float32:
        Vec::Convert_32f64f(count, static_cast<const float*>(pStored), out.data());
        break;
    // UInt8 has no conversion to double, so it ends here with `Other`.
    default:
        break;
    }
}

void ConvertSamples(SampleType type, const void* pStored, std::span<std::int16_t> out)
{
    const auto count = static_cast<unsigned>(out.size());
    switch (type)
    {
    case SampleType::Int16:
        std::copy_n(static_cast<const std::int16_t*>(pStored), count, out.begin());
        break;
    case SampleType::Int24:
        ConvertInt24(pStored, out, [](int sample) { return sample / kInt24StepsPerInt16Step; });
        break;
    case SampleType::Float32:
        // The negative count scales up by 32768 where the conversion to float scales down.
        Vec::Convert_32f16s_Sfs(count, static_cast<const float*>(pStored), out.data(), -kInt16FractionBits,
                                Vec::Rounding::TowardZero);
        break;
    default:
        break;
    }
}

} // namespace Audio::Decode
