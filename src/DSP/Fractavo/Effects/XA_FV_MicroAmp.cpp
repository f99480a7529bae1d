#include "DSP/Fractavo/Effects/XA_FV_MicroAmp.h"

#include "Util/System/Contract.h"
#include "Vec/WiderVectors.h"

#include <algorithm>
#include <array>

namespace DSP::Fractavo
{

namespace
{

constexpr float kDeclickSeconds = 0.00045351475f; // 20 samples at 44100 Hz
constexpr std::int64_t kDeclicksPerRepeat = 10;   // a very short repeat gives up only a tenth of itself
constexpr std::uint32_t kOutgoingPiece = 64;      // frames gated at a time under the next repeat

} // namespace

XA_FV_MicroAmp::XA_FV_MicroAmp(const ElementImpl& parent, ProgressMaster& progress)
    : Effect(parent, "MicroAmp"),
      m_progress(progress),
      m_declickLength(Truncate<std::int32_t>(GetSampleRate() * kDeclickSeconds))
{
    m_gateGains.fill(1.0);

    SetNumParams(this, MicroAmpParam::FloatCount, MicroAmpParam::BoolCount, 0);
    AddSweep(m_openShare, {.names = {"MicroAmp Start", "MicroAmp End", "MicroAmp Alpha"}, .start = 0, .end = 1});
    AddFloatParam({.index = MicroAmpParam::Tail,
                   .name = "MicroAmp Tail",
                   .range = kUnitRange,
                   .defaultValue = 0.3f,
                   .member = &m_tailShare});
    AddSwitch(MicroAmpParam::Active, "Micro Amp Active");
    AddSwitch(MicroAmpParam::Lock, "Micro Start/End Lock");
    ApplyParams();
}

// The gain is 1 until the tail begins, falls along the tail, and is 0 after it, so the segment falls into three
// stretches, each a loop that the compiler vectorises. Along the tail, a sample's place is worked out in double, which
// holds it exactly, so that it rounds to the same float as the integer would.
FRACTAVO_WIDER_VECTORS void XA_FV_MicroAmp::Gate(float* buffer, std::uint32_t frames, float progress,
                                                 std::int64_t position, std::int64_t length, double* gains)
{
    const std::int64_t open = Round(m_openShare.LinearAt(progress) * static_cast<double>(length));
    const std::int64_t tail = Round(static_cast<float>(length - open) * m_tailShare);

    const std::int64_t firstIntoTail = position - open;
    const auto firstWith = [&](std::int64_t intoTail) {
        return static_cast<std::uint32_t>(std::clamp<std::int64_t>(intoTail - firstIntoTail, 0, frames));
    };
    const std::uint32_t silent = firstWith(tail);
    const std::uint32_t fading = std::min(firstWith(1), silent);

    // Mostly the whole call is open, and done with this loop. Its gains are a few vectors of doubles: four of them to a
    // pass of the loop leave fewer counts and jumps between the stores.
#pragma GCC unroll 4
    for (std::uint32_t i = 0; i < fading; ++i)
    {
        buffer[i] *= 1.0f;
        gains[i] = 1.0;
    }
    if (fading == frames)
        return;
    // Signed, because only that conversion has a vector instruction.
    const auto first = static_cast<double>(firstIntoTail);
    const auto tailLength = static_cast<float>(tail);
    for (auto i = static_cast<std::int32_t>(fading); i < static_cast<std::int32_t>(silent); ++i)
    {
        const float gain = 1.0f - static_cast<float>(first + static_cast<double>(i)) / tailLength;
        buffer[i] *= gain;
        gains[i] = gain;
    }
    for (std::uint32_t i = silent; i < frames; ++i)
    {
        buffer[i] *= 0.0f;
        gains[i] = 0.0;
    }
}

checked_float XA_FV_MicroAmp::Process(float* buffer, std::uint32_t frames, std::uint32_t channel,
                                      std::uint32_t position, std::uint32_t left, std::uint32_t offset)
{
    // The gains of the call are kept for the noise layer, each at its sample's place.
    FRACTAVO_EXPECT(offset <= kMaxEffectFrames && frames <= kMaxEffectFrames - offset);
    const std::int64_t length = std::int64_t{position} + left;
    if (!IsActive())
    {
        Declick(buffer, frames, left, length);
        return {};
    }
    const checked_float segmentProgress = m_progress.GetSegmentProgress(channel);
    Gate(buffer, frames, segmentProgress.Value(), position, length, m_gateGains.data() + offset);
    return segmentProgress;
}

void XA_FV_MicroAmp::ProcessOutgoing(float* buffer, std::uint32_t frames, std::uint32_t position, std::uint32_t left,
                                     checked_float segmentProgress)
{
    const std::int64_t length = std::int64_t{position} + left;
    if (!IsActive())
    {
        Declick(buffer, frames, left, length);
        return;
    }
    const float progress = segmentProgress.Value();
    std::array<double, kOutgoingPiece> unkept;
    for (std::uint32_t done = 0; done < frames; done += kOutgoingPiece)
    {
        Gate(buffer + done, std::min(frames - done, kOutgoingPiece), progress, std::int64_t{position} + done, length,
             unkept.data());
    }
}

void XA_FV_MicroAmp::Declick(float* buffer, std::uint32_t frames, std::int64_t left, std::int64_t length) const
{
    const std::int64_t fade = std::min(length / kDeclicksPerRepeat, m_declickLength);
    if (fade <= 0)
        return;

    for (std::int64_t i = std::max<std::int64_t>(left - fade + 1, 0); i < frames; ++i)
        buffer[i] *= static_cast<float>(std::max<std::int64_t>(left - i, 0)) / static_cast<float>(fade);
}

} // namespace DSP::Fractavo
