#pragma once

#include "DSP/Fractavo/Gesture/Parameters.h"

#include <array>

namespace DSP::Fractavo
{

/// The name of each NoiseTable choice: in the editor and, followed by ".wav", on disk.
inline constexpr std::array<const char*, NoiseTable::Count> kNoiseTableNames = {
    "[NOISE] Compress",
    "[NOISE] High Crash",
    "[NOISE] Particles",
    "[NOISE] Static",
    "[NOISE] Hi-Hat Sizzle",
    "[NOISE] Filtered",
    "[NOISE] Electronic Crash",
    "[NOISE] Dust",
    "[NOISE] Crunch",
    "[NOISE] Nature",
    "[NOISE] Drive",
    "[NOISE] Low Crash",
    "[NOISE] Hi-Hat Body",
    "[NOISE] Air",
    "[NOISE] Ride",
    "[NOISE] Jet",
    "[NOISE] Snare",
    "[NOISE] Bees",
    "[NOISE] China",
    "[NOISE] Crystal",
    "[NOISE] Amp",
    "[NOISE] Harsh",
    "[NOISE] Warble",
    "[NOISE] Ride Wash",
    "[HIT] Hiss Crash",
    "[HIT] Big Crash",
    "[HIT] Deep Crash",
    "[HIT] White Sweep",
    "[HIT] Tight Crash",
    "[HIT] Short Crash",
    "[HIT] Crackle Burst",
    "[HIT] Hall Crash",
    "[HIT] Long Swell",
    "[HIT] Phased Crash",
};

/// Textures loop for as long as the gesture lasts; hits play once.
constexpr bool NoiseTableLoops(std::uint32_t table)
{
    return table < NoiseTable::HissCrash;
}

/// The rate at which every sound is taken to be recorded, whatever its file says.
inline constexpr int kNoiseSampleRate = 44100;

} // namespace DSP::Fractavo
