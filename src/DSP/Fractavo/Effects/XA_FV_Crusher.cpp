#include "DSP/Fractavo/Effects/XA_FV_Crusher.h"

#include "Vec/WiderVectors.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace DSP::Fractavo
{

namespace
{

// What std::floor gives, in operations that the compiler vectorises, as it does not std::floor's own. A float of 2^23
// or more is a whole number already; below that, truncation toward zero is one too high for a negative fraction, and
// the sign stays the value's, as std::floor keeps that of -0. The choices are masks, since the compiler vectorises no
// loop that chooses between floats.
[[gnu::always_inline]] inline float FloorOf(float value)
{
    constexpr float kAllWhole = 8388608.0f;
    constexpr std::uint32_t kSign = 0x80000000u;
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t fractional = 0u - static_cast<std::uint32_t>(std::abs(value) < kAllWhole);

    const auto inRange = std::bit_cast<float>(bits & fractional);
    const auto truncated = static_cast<float>(static_cast<std::int32_t>(inRange));
    const std::uint32_t tooHigh = 0u - static_cast<std::uint32_t>(truncated > inRange);
    const float down = truncated - std::bit_cast<float>(std::bit_cast<std::uint32_t>(1.0f) & tooHigh);

    const std::uint32_t floored = (std::bit_cast<std::uint32_t>(down) & ~kSign) | (bits & kSign);
    return std::bit_cast<float>((floored & fractional) | (bits & ~fractional));
}

} // namespace

XA_FV_Crusher::XA_FV_Crusher(const ElementImpl& parent, ProgressMaster& progress)
    : Effect(parent, "Crusher"), m_progress(progress)
{
    SetNumParams(this, CrusherParam::FloatCount, CrusherParam::BoolCount, 0);
    AddSweep(m_bits,
             {.names = {"Crusher Start", "Crusher End", "Crusher Alpha"}, .range = {1, 16}, .start = 16, .end = 2});
    AddSwitch(CrusherParam::Active, "Crusher Active");
    AddSwitch(CrusherParam::Lock, "Crusher Start/End Lock");
    ApplyParams();
}

// The engine mostly calls with a whole step of kStepFrames, and a loop whose length the compiler knows needs nothing
// before or after it for the samples that do not fill a vector.
template <std::size_t kExtent>
[[gnu::always_inline]] inline void XA_FV_Crusher::Round(std::span<float, kExtent> buffer, float levelsPerSide)
{
    for (float& sample : buffer)
        sample = FloorOf(sample * levelsPerSide) / levelsPerSide;
}

FRACTAVO_WIDER_VECTORS void XA_FV_Crusher::Process(float* buffer, std::uint32_t frames, std::uint32_t channel,
                                                   checked_float segmentProgress)
{
    if (!segmentProgress.IsValid())
        segmentProgress = m_progress.GetSegmentProgress(channel);
    const double bits = m_bits.LinearAt(segmentProgress.Value());
    const auto levelsPerSide = static_cast<float>(Truncate<std::uint32_t>(std::exp2(bits) / 2.0));
    if (levelsPerSide == 0.0f)
        return;

    if (frames == kStepFrames)
        Round(std::span<float, kStepFrames>(buffer, kStepFrames), levelsPerSide);
    else
        Round(std::span<float>(buffer, frames), levelsPerSide);
}

} // namespace DSP::Fractavo
