#pragma once

#include <cstdint>
#include <span>

/// Work on phase responses, in radians per bin.
namespace DSP
{

/// Adds whole turns so that no step from bin to bin is more than half a turn.
void UnwrapPhase(std::span<double> phase);
/// To within half a turn of zero.
double WrapPhase(double phase);
/// Subtracts a plain delay.
void RemovePhaseSlope(std::span<double> phase, double slope);

/// Takes the kernel's overall delay, and whole turns, out of an unwrapped phase. Both are judged by medians over the
/// pass band, since the phase of the stop band is noise.
void DetrendPhase(std::span<double> phase, std::span<const float> magnitude, std::uint32_t kernelLength);

} // namespace DSP
