#pragma once

#include <cstdint>
#include <vector>

namespace Testing
{

inline constexpr uint8_t kGridBankFirstNote = 60; ///< one gesture for each grid, from this note up

/// The model's state chunk of a bank that holds one stutter gesture for each grid, on the notes from
/// kGridBankFirstNote up. Each plays 3 dB down, so that it is heard even where its first slice is the live input
/// itself, as on a bar line.
std::vector<uint8_t> GridBankState();

/// An input that is exact in single precision up to 2^24 frames, so that every output sample names the input sample
/// that it came from.
float Ramp(uint32_t frame);

/// The frame on which the gesture that a note at `note` started began, in an output played over the ramp: its fade-in
/// is silent on that frame, and heard from the next on. The input must sound alone until then.
double Began(const std::vector<float>& output, uint32_t note);

} // namespace Testing
