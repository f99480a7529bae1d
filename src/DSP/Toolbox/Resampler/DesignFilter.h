#pragma once

#include "DSP/Toolbox/Resampler/QvResampler.h"

#include <vector>

namespace QvResampler
{

struct FilterShape
{
    std::uint32_t length;   ///< Even.
    std::uint32_t phases;   ///< Coefficients per input frame.
    double outputStep;      ///< Coefficients per output frame.
    std::uint32_t multiple; ///< A design that lengthens the filter keeps to a multiple of this.
};

/// A low-pass at the lower of the two Nyquist frequencies with a gain of 1 per phase, oldest frame's weight first.
std::vector<double> DesignFilter(const FilterShape& shape, const Params& params);

/// The length that the design gives to a filter; only a phase between minimum and linear adds to it.
std::uint64_t GrownLength(std::uint64_t length, const Params& params);

} // namespace QvResampler
