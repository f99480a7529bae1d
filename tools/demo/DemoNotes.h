#pragma once

#include "demo/MidiWriter.h"

namespace Demo
{

inline constexpr double kDemoTempo = 120.0;
inline constexpr int kDemoBars = 13;

// Every second bar is a gesture of the default bank, so that each is heard against the plain loop.
inline constexpr Note kDemoNotes[] = {
    {.key = 48, .start = 6, .length = 1.9},  {.key = 60, .start = 12, .length = 3.9},
    {.key = 55, .start = 20, .length = 3.9}, {.key = 64, .start = 28, .length = 3.9},
    {.key = 68, .start = 36, .length = 3.9}, {.key = 72, .start = 44, .length = 3.9},
};

} // namespace Demo
