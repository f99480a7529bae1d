/*
 * Turns a quality setting into filter parameters, and creates and deletes the engine behind the
 * interface.
 */
#include "DSP/Toolbox/Resampler/QvResampler.h"

#include "DSP/Toolbox/Resampler/QvResamplerImpl.h"

#include <algorithm>
#include <cmath>

namespace QvResampler
{

void DefaultParams(Params& params)
{
    params = {};
}

void InitParams(Params& params, float quality)
{
    constexpr float kBestLength = 150;
    constexpr float kLeastAttenuation = 100;
    constexpr float kBestAttenuation = 200;

    // NaN fails the comparison and counts as 0.
    const float level = quality > 0 ? std::min(quality, 1.0f) : 0.0f;
    // Quality 0.5 gives a length of 53 and 150 dB; the parameters not named here take their
    // defaults.
    params = {.length = static_cast<std::uint32_t>(std::round(kBestLength * level * std::sqrt(level))),
              .attenuation = kLeastAttenuation + (kBestAttenuation - kLeastAttenuation) * level};
}

void Create(std::uint32_t, ResamplerEngine** engine, const Format& format, const Params& params)
{
    // The caller owns the engine and ends it with Destroy.
    if (engine)
        *engine = format.inRate > 0 && format.outRate > 0 ? new QvResamplerImpl(format, params) : nullptr;
}

void Destroy(ResamplerEngine* engine)
{
    delete engine;
}

} // namespace QvResampler
