#pragma once

#include <cstdint>

/// Conversion between two integer sample rates by their exact ratio, with a Kaiser-windowed sinc filter.
namespace QvResampler
{

struct Params
{
    /// An output is computed from 4 * length + 4 input frames, and from more when the rate goes down.
    std::uint32_t length = 32;
    /// Rates whose ratio would need more coefficients than this make do with the nearest of fewer phases.
    std::uint32_t maxTotalLength = 500000;
    float bandwidth = 1;     ///< Scales the cutoff frequency.
    float attenuation = 175; ///< Of the stop band, in dB.
    float phase = 1;         ///< From 0, minimum phase, to 1, linear phase.
};

/// The side of a call whose frame count is always the block size.
enum class Drive
{
    Input,
    Output
};

struct Format
{
    std::uint32_t inRate;
    std::uint32_t outRate;
    std::uint32_t channels;
    Drive drive;
    std::uint32_t maxBlock;
};

/// Only SetParams allocates. One thread at a time may use an engine.
class ResamplerEngine
{
public:
    virtual ~ResamplerEngine() = default;

    /// Designs the filters and resets.
    virtual void SetParams(const Params& params) = 0;
    /// Whether `maxTotalLength` has cost phases.
    virtual bool IsApproximate() const = 0;
    virtual void Reset() = 0;

    /// In output frames.
    virtual std::int64_t GetLatency() const = 0;
    /// A bound on the frames that the side which does not drive has in any call.
    virtual std::uint32_t GetMaxBlock() const = 0;
    /// That side's exact frame count in a coming call; 0 is the next.
    virtual std::uint32_t GetBlockCount(std::uint32_t callsAhead) const = 0;

    /// Planar audio, with exactly the frame counts announced.
    virtual void Process(const float* const* input, float* const* output) = 0;
    virtual void ProcessDouble(const double* const* input, double* const* output) = 0;
};

void DefaultParams(Params& params);
/// Quality runs from 0 to 1.
void InitParams(Params& params, float quality);

/// Stores null if a rate is 0. No flags are defined.
void Create(std::uint32_t flags, ResamplerEngine** engine, const Format& format, const Params& params);
void Destroy(ResamplerEngine* engine);

} // namespace QvResampler
