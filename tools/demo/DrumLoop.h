#pragma once

#include <array>
#include <vector>

namespace Demo
{

/// A synthesised stereo beat in 4/4 with a bass line, peaking at -6 dBFS. The same arguments give the same samples.
std::array<std::vector<float>, 2> MakeDrumLoop(double sampleRate, double tempo, int bars);

} // namespace Demo
