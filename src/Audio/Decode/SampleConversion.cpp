#include "Audio/Decode/SampleConversion.h"

#include "DSP/Vec/Convert.h"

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

/// Calls `convert` with the value of each packed 24-bit sample.
template <typename Sample, typename Convert>
void ConvertInt24(const void* pStored, std::span<Sample> out, Convert convert)
{
    const auto* pBytes = static_cast<const unsigned char*>(pStored);
    for (Sample& sample : out)
    {
        sample = static_cast<Sample>(convert(pBytes[0] | pBytes[1] << 8 | static_cast<signed char>(pBytes[2]) << 16));
        pBytes += kInt24Width;
    }
}

float Int24ToFloat(int sample)
{
    return static_cast<float>(sample) * kInt24Step;
}

} // namespace

SampleType GetSampleType(const FormatInfo& format)
{
    using enum SampleType;
    static constexpr std::array kIntegersByWidth{Other, UInt8, Int16, Int24, Int32};

    const unsigned width = format.m_nBytesPerSample;
    if (format.m_bFloat)
        return width == sizeof(float) ? Float32 : Other;
    return width < kIntegersByWidth.size() ? kIntegersByWidth[width] : Other;
}

void ReverseSamples(std::span<unsigned char> bytes, unsigned width)
{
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
        Vec::Convert_32f16s_Sfs(count, static_cast<const float*>(pStored), out.data(), -kInt16FractionBits,
                                Vec::Rounding::TowardZero);
        break;
    default:
        break;
    }
}

} // namespace Audio::Decode
