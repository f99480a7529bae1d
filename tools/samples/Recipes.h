#pragma once

#include "Synth.h"

namespace Samples
{

/// Makes one channel of a sound, at any level.
using Recipe = Signal (*)(Synth&);

/// The recipe of a DSP::Fractavo::NoiseTable choice.
Recipe RecipeFor(std::uint32_t table);

} // namespace Samples
