#include "DSP/Fractavo/Effects/Biquad.h"

#include "DSP/Fractavo/Effects/SegmentRamp.h"
#include "DSP/Fractavo/Effects/Silence.h"
#include "Util/System/Contract.h"
#include "Vec/WiderVectors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <utility>

namespace DSP::Fractavo
{

namespace
{

// Below 0 and beyond half the sample rate the poles would leave the unit circle.
constexpr double kMaxCutoffPerRate = 0.49;
constexpr double kMinQ = 0.1;

} // namespace

Biquad::Biquad(Shape shape, double sampleRate)
    : m_shape(shape), m_radiansPerHz(2.0 * std::numbers::pi / sampleRate), m_maxCutoff(kMaxCutoffPerRate * sampleRate)
{}

void Biquad::Reset()
{
    m_memory = {};
    m_bRecompute = true;
}

void Biquad::ScaleMemory(double factor)
{
    m_memory = {
        .x1 = m_memory.x1 * factor, .x2 = m_memory.x2 * factor, .y1 = m_memory.y1 * factor, .y2 = m_memory.y2 * factor};
}

Biquad::Coefficients Biquad::Design(const Settings& settings) const
{
    const double omega = std::clamp(settings.cutoff, 0.0, m_maxCutoff) * m_radiansPerHz;
    const double cosine = std::cos(omega);
    const double alpha = std::sin(omega) / (2.0 * std::max(settings.q, kMinQ));
    const double norm = 1.0 / (1.0 + alpha);

    Coefficients c = {.a1 = -2.0 * cosine * norm, .a2 = (1.0 - alpha) * norm};
    switch (m_shape)
    {
    case Shape::Lowpass:
        c.b1 = (1.0 - cosine) * norm;
        c.b0 = c.b2 = 0.5 * c.b1;
        break;
    case Shape::Highpass:
        c.b1 = -(1.0 + cosine) * norm;
        c.b0 = c.b2 = -0.5 * c.b1;
        break;
    case Shape::Bandpass:
        c.b0 = alpha * norm;
        c.b2 = -c.b0;
        break;
    }
    return c;
}

// The same settings, bit for bit, design the same coefficients.
Biquad::Coefficients Biquad::Design(const Settings& settings, Designs& designs) const
{
    const auto bitsOf = [](const Settings& of) {
        return std::array{std::bit_cast<std::uint64_t>(of.cutoff), std::bit_cast<std::uint64_t>(of.q)};
    };
    if (!designs.m_bKnown || bitsOf(settings) != bitsOf(designs.m_settings))
    {
        designs.m_bKnown = true;
        designs.m_settings = settings;
        designs.m_coefficients = Design(settings);
    }
    return designs.m_coefficients;
}

void Biquad::UpdateCoefficients(const Settings& settings, Designs& designs)
{
    m_coefficients = Design(settings, designs);
    m_bRecompute = false;
}

// What a run needs does not depend on the output: the inputs as they are kept, the coefficients of each sample, and
// the part of each output that comes from the inputs. Those are worked out first, in loops that the compiler
// vectorises, and only the feedback goes sample by sample. The arithmetic is the same as one sample at a time, in the
// same order, so the output is too. Everything the loops touch is their own, so the compiler need not check for
// overlaps, and wider vectors, where the processor has them, do the same operations on more samples at once.
[[gnu::always_inline]] inline void Biquad::FilterFrames(float* samples, std::uint32_t start, std::uint32_t frames,
                                                        const CoefficientGlide& glide, Ends ends, Memory& memory)
{
    FRACTAVO_EXPECT(frames <= kRunFrames);
    const Coefficients from = glide.from, to = glide.to;
    const SegmentRamp ramp = glide.ramp;
    const double evenShare = glide.evenShare;

    std::array<double, kRunFrames + 2> kept; // from two before the run
    kept[0] = memory.x2;
    kept[1] = memory.x1;
    for (std::size_t i = 0; i < frames; ++i)
        kept[i + 2] = FlushTiny(double{samples[i]});

    // A glide keeps, bit for bit, what holds between the coefficients of every design. Scaling by a power of two or by
    // -1 changes nothing of how a product, or a sum of two terms of one sign, rounds, as long as nothing underflows;
    // and a b1 that is not 0 is at least about 1e-16, a share of a segment at least 2^-32. So the even ends glide b1
    // alone and take their share of it, and the opposite ones glide b0 alone, weigh the previous input by b1's 0 as
    // ever, and take b0's share of the input before it away.
    std::array<double, kRunFrames> a1, a2, fromInputs;
    const auto first = static_cast<std::int32_t>(start), count = static_cast<std::int32_t>(frames);
    for (std::int32_t i = 0; i < count; ++i)
    {
        const double t = ramp.At(first + i);
        const auto now = [t](double previous, double next) { return previous * (1.0 - t) + next * t; };
        a1[i] = now(from.a1, to.a1);
        a2[i] = now(from.a2, to.a2);
        const double input = samples[i];
        if (ends == Ends::Even)
        {
            const double b1 = now(from.b1, to.b1);
            const double b0 = evenShare * b1;
            fromInputs[i] = b0 * input + b1 * kept[i + 1] + b0 * kept[i];
        }
        else
        {
            const double b0 = now(from.b0, to.b0);
            fromInputs[i] = b0 * input + 0.0 * kept[i + 1] - b0 * kept[i];
        }
    }

    // Two samples a turn, whose outputs take turns as the newer one, so that no value has to move between registers.
    // A whole run's turns are written out one after the other, with no count to keep between them.
    double newer = memory.y1, older = memory.y2;
    std::size_t i = 0;
#pragma GCC unroll kRunFrames / 2
    for (; i + 2 <= frames; i += 2)
    {
        older = FlushTiny(fromInputs[i] - a1[i] * newer - a2[i] * older);
        newer = FlushTiny(fromInputs[i + 1] - a1[i + 1] * older - a2[i + 1] * newer);
        samples[i] = static_cast<float>(older);
        samples[i + 1] = static_cast<float>(newer);
    }
    if (i < frames)
    {
        older = std::exchange(newer, FlushTiny(fromInputs[i] - a1[i] * newer - a2[i] * older));
        samples[i] = static_cast<float>(newer);
    }

    memory = {.x1 = kept[frames + 1], .x2 = kept[frames], .y1 = newer, .y2 = older};
}

// The low-pass and the high-pass weigh the newest input and the one two samples before alike, in every design, so
// their runs work that weight out once. Each kind of ends has a copy of the run of its own, which knows its kind; and
// as nearly every run is a whole one, each has a copy for that too, whose loops have a count known to the compiler and
// so need no remainders.
FRACTAVO_WIDER_VECTORS void Biquad::FilterRun(float* samples, std::uint32_t start, std::uint32_t frames,
                                              const CoefficientGlide& glide, Memory& memory)
{
    const bool whole = frames == kRunFrames;
    if (glide.ends == Ends::Even)
    {
        if (whole)
            FilterFrames(samples, start, kRunFrames, glide, Ends::Even, memory);
        else
            FilterFrames(samples, start, frames, glide, Ends::Even, memory);
    }
    else if (whole)
        FilterFrames(samples, start, kRunFrames, glide, Ends::Opposite, memory);
    else
        FilterFrames(samples, start, frames, glide, Ends::Opposite, memory);
}

void Biquad::Glide(float* buffer, std::uint32_t frames, std::uint32_t done)
{
    const CoefficientGlide& glide = m_glide; // MoveOn leaves the glide alone
    MoveOn(done + frames);
    if (m_memory == Memory{} && IsSilent({buffer, frames}))
        return;

    for (std::uint32_t start = 0; start < frames; start += kRunFrames)
        FilterRun(buffer + start, done + start, std::min(kRunFrames, frames - start), glide, m_memory);

    // One bad sample from upstream would otherwise circle for ever: nothing resets the global filter.
    if (!std::isfinite(m_memory.y1))
        m_memory = {};
}

// Where a message cuts a segment short, the next one glides on from here, as FilterFrames worked it out.
void Biquad::MoveWithin(std::uint32_t reached)
{
    if (reached == 0)
        return;
    const double t = m_glide.ramp.At(static_cast<std::int32_t>(reached) - 1);
    const auto now = [t](double previous, double next) { return previous * (1.0 - t) + next * t; };
    const Coefficients& from = m_glide.from;
    const Coefficients& to = m_glide.to;
    m_coefficients = {.b0 = now(from.b0, to.b0),
                      .b1 = now(from.b1, to.b1),
                      .b2 = m_glide.ends == Ends::Even ? now(from.b0, to.b0) : now(from.b2, to.b2),
                      .a1 = now(from.a1, to.a1),
                      .a2 = now(from.a2, to.a2)};
}

} // namespace DSP::Fractavo
