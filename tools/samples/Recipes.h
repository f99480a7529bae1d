#pragma once

#include "Synth.h"

namespace Samples
{

/// The generator layer fades every start of a sound in, linearly over this long.
inline constexpr double kLayerFadeSeconds = 0.12;

/// Makes one channel of a sound, at any level.
using Recipe = Signal (*)(Synth&);

/// The recipe of a DSP::Fractavo::NoiseTable choice.
Recipe RecipeFor(std::uint32_t table);

} // namespace Samples
