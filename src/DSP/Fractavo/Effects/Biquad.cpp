#include "DSP/Fractavo/Effects/Biquad.h"

#include "DSP/Fractavo/Effects/SegmentRamp.h"
#include "DSP/Fractavo/Effects/Silence.h"
#include "Vec/WiderVectors.h"

#include <algorithm>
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

void Biquad::UpdateCoefficients(const Settings& settings)
{
    m_coefficients = Design(settings);
    m_bRecompute = false;
}

// Wider vectors, where the processor has them, do the same operations on more samples at once.
FRACTAVO_WIDER_VECTORS void Biquad::Run::Prepare(const float* buffer, std::uint32_t start, std::uint32_t frames,
                                                 const SegmentRamp& ramp, const Coefficients& from,
                                                 const Coefficients& to, const Memory& memory)
{
    std::array<double, kRunFrames> b0, b1, b2;
    for (std::uint32_t i = 0; i < frames; ++i)
    {
        const double t = ramp.At(start + i);
        const auto now = [t](double previous, double next) { return previous * (1.0 - t) + next * t; };
        b0[i] = now(from.b0, to.b0);
        b1[i] = now(from.b1, to.b1);
        b2[i] = now(from.b2, to.b2);
        a1[i] = now(from.a1, to.a1);
        a2[i] = now(from.a2, to.a2);
    }

    const float* input = buffer + start;
    kept[0] = memory.x2;
    kept[1] = memory.x1;
    for (std::uint32_t i = 0; i < frames; ++i)
        kept[i + 2] = FlushTiny(double{input[i]});
    for (std::uint32_t i = 0; i < frames; ++i)
        fromInputs[i] = b0[i] * double{input[i]} + b1[i] * kept[i + 1] + b2[i] * kept[i];
}

// What a run needs does not depend on the output: the coefficients of each sample, the inputs as they are kept, and
// the part of each output that comes from the inputs. Those are worked out first, in loops that the compiler
// vectorises, and only the feedback goes sample by sample. The arithmetic is the same as one sample at a time, in the
// same order, so the output is too.
void Biquad::Glide(float* buffer, std::uint32_t frames, const Coefficients& to)
{
    const Coefficients from = std::exchange(m_coefficients, to);
    if (m_memory == Memory{} && IsSilent({buffer, frames}))
        return;

    const SegmentRamp ramp(frames);
    Memory memory = m_memory;
    Run run;
    for (std::uint32_t start = 0; start < frames; start += kRunFrames)
    {
        const std::uint32_t count = std::min(kRunFrames, frames - start);
        run.Prepare(buffer, start, count, ramp, from, to, memory);
        run.Filter(buffer + start, count, memory);
    }

    // One bad sample from upstream would otherwise circle for ever: nothing resets the global filter.
    m_memory = std::isfinite(memory.y1) ? memory : Memory{};
}

void Biquad::Run::Filter(float* output, std::uint32_t frames, Memory& memory) const
{
    double y1 = memory.y1, y2 = memory.y2;
    for (std::uint32_t i = 0; i < frames; ++i)
    {
        const double y = fromInputs[i] - a1[i] * y1 - a2[i] * y2;
        y2 = std::exchange(y1, FlushTiny(y));
        output[i] = static_cast<float>(y1);
    }
    memory = {.x1 = kept[frames + 1], .x2 = kept[frames], .y1 = y1, .y2 = y2};
}

} // namespace DSP::Fractavo
