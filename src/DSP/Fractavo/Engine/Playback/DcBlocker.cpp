#include "DSP/Fractavo/Engine/Playback/DcBlocker.h"

#include "Vec/WiderVectors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DSP::Fractavo
{
namespace
{

// What is left of a sound long gone stays out of the slow arithmetic of tiny numbers. The offset is never a negative
// zero either (nor so small that decaying it could give one), so that a sample's offset, which adds the group's later
// samples at a weight of zero, reads the same whether they have come yet or not.
float Flushed(float value)
{
    return std::abs(value) < 1e-30f ? 0.0f : value;
}

} // namespace

DcBlocker::DcBlocker(double sampleRate)
    : m_peakDecay(static_cast<float>(std::exp(-double{kGroup} / (kPeakHoldSeconds * sampleRate))))
{
    // The one-pole o[n] = p o[n-1] + (1 - p) x[n], unrolled over a group.
    const double pole = std::exp(-2.0 * std::numbers::pi * kCornerHz / sampleRate);
    for (std::uint32_t i = 0; i < kGroup; ++i)
    {
        m_decay[i] = static_cast<float>(std::pow(pole, i + 1));
        for (std::uint32_t j = 0; j <= i; ++j)
            m_weights[j][i] = static_cast<float>((1.0 - pole) * std::pow(pole, i - j));
    }
}

void DcBlocker::Reset()
{
    m_state = {};
    m_into = 0;
}

// The offset at each sample of the group and the output, in place, from the offset and the height known before the
// group: each sample's offset depends on the group's samples up to it alone. The sums spread each sample over the lanes
// straight from where it lies, rather than from a copy that would first go out to memory and back; the samples are
// written over only once all the offsets are known.
inline void DcBlocker::Block(float* samples, State state, Group& offsets) const
{
    for (std::uint32_t i = 0; i < kGroup; ++i)
        offsets[i] = m_decay[i] * state.offset;
#pragma GCC unroll 8
    for (std::uint32_t j = 0; j < kGroup; ++j)
        for (std::uint32_t i = 0; i < kGroup; ++i)
            offsets[i] += m_weights[j][i] * samples[j];
    for (std::uint32_t i = 0; i < kGroup; ++i)
    {
        const float bound = std::max(std::abs(samples[i]), state.peak);
        samples[i] = std::clamp(samples[i] - offsets[i], -bound, bound);
    }
}

// Past the whole group `in`, whose last sample has the offset `offset`.
inline void DcBlocker::MoveOn(State& state, const Group& in, float offset) const
{
    // The group's height: each half of the heights against the other, so that the halves go side by side.
    Group height;
    for (std::uint32_t i = 0; i < kGroup; ++i)
        height[i] = std::abs(in[i]);
    for (std::uint32_t i = 0; i < 4; ++i)
        height[i] = std::max(height[i], height[i + 4]);
    for (std::uint32_t i = 0; i < 2; ++i)
        height[i] = std::max(height[i], height[i + 2]);
    state.offset = Flushed(offset);
    state.peak = std::max({state.peak * m_peakDecay, height[0], height[1]});
}

// A group that a call begins or ends in its middle goes through Block as a whole group would, with zeros for the
// samples still to come, and the call keeps the outputs of its own samples. A sample's offset adds the group's later
// samples at a weight of zero, so each of those offsets is the one that the whole group gives it. A host whose blocks
// are not whole groups cuts one in every block, and worked out a sample at a time, out of line, such a part cost more
// than all the block's whole groups; inline, its samples go side by side and the state stays in registers.
[[gnu::always_inline]] inline std::uint32_t DcBlocker::RunPart(float* samples, std::uint32_t frames, State& state)
{
    const std::uint32_t take = std::min(kGroup - m_into, frames);
    const std::uint32_t end = m_into + take;
    for (std::uint32_t k = 0; k < take; ++k)
        m_pending[m_into + k] = samples[k];
    Group in, out, offsets;
    for (std::uint32_t i = 0; i < kGroup; ++i)
        in[i] = i < end ? m_pending[i] : 0.0f;
    out = in;
    Block(out.data(), state, offsets);
    for (std::uint32_t k = 0; k < take; ++k)
        samples[k] = out[m_into + k];
    m_into = end;
    if (m_into == kGroup)
    {
        MoveOn(state, in, offsets.back());
        m_into = 0;
    }
    return take;
}

[[gnu::always_inline]] inline void DcBlocker::Groups(float* buffer, std::uint32_t groups, State& state) const
{
    for (std::uint32_t group = 0; group < groups; ++group, buffer += kGroup)
    {
        Group in, offsets;
        for (std::uint32_t i = 0; i < kGroup; ++i)
            in[i] = buffer[i];
        Block(buffer, state, offsets);
        MoveOn(state, in, offsets.back());
    }
}

// Apart, so that a call of whole groups alone, which is nearly every call where the host's blocks are a multiple of a
// group (only a piece cut at an event or a draw ends mid-group), saves no registers for the parts.
[[gnu::noinline]] FRACTAVO_WIDER_VECTORS void DcBlocker::ProcessCut(float* buffer, std::uint32_t frames)
{
    State state = m_state;
    if (m_into > 0 && frames > 0)
    {
        const std::uint32_t taken = RunPart(buffer, frames, state);
        buffer += taken;
        frames -= taken;
    }
    Groups(buffer, frames / kGroup, state);
    if (frames % kGroup > 0)
        RunPart(buffer + frames / kGroup * kGroup, frames % kGroup, state);
    m_state = state;
}

FRACTAVO_WIDER_VECTORS void DcBlocker::Process(float* buffer, std::uint32_t frames)
{
    if (m_into > 0 || frames % kGroup > 0)
    {
        ProcessCut(buffer, frames);
        return;
    }
    State state = m_state;
    Groups(buffer, frames / kGroup, state);
    m_state = state;
}

} // namespace DSP::Fractavo
