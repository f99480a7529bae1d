#pragma once

#include "DSP/Fractavo/Gesture/NoteValue.h"
#include "DSP/Fractavo/Gesture/Parameters.h"

#include <array>

// The choice parameters that stand for note values: what they are called, and how long they are.

namespace DSP::Fractavo
{

inline constexpr std::array<const char*, Grid::Count> kGridNames = {"One bar", "1/2",    "1/4",  "1/8", "1/8 T",
                                                                    "1/16",    "1/16 T", "1/32", "1/64"};

inline constexpr std::array<const char*, GridSize::Count> kGridSizeNames = {"1/4", "1/8", "1/16", "1/32", "1/64"};

inline constexpr std::array<const char*, GestureLength::Count> kGestureLengthNames = {
    "Two bars", "1 Bar + 1/2", "1 Bar", "1/2 D", "1/2",  "1/4 D", "1/4",
    "1/4 T",    "1/8 D",       "1/8",   "1/8 T", "1/16", "1/16 T"};

inline constexpr std::array<const char*, StepTime::Count> kStepTimeNames = {
    "1/4",    "1/8 D", "1/8",    "1/8 T",   "1/16 D", "1/16",    "1/16 T",  "1/32 D", "1/32",   "1/32 T",
    "1/64 D", "1/64",  "1/64 T", "1/128 D", "1/128",  "1/128 T", "1/256 D", "1/256",  "1/256 T"};

// An unknown choice gives an eighth note; an unknown step time gives a quarter.
NoteValue GridToNoteValue(std::uint32_t grid);
NoteValue GridSizeToNoteValue(std::uint32_t gridSize);
NoteValue GestureLengthToNoteValue(std::uint32_t gestureLength);
NoteValue StepTimeToNoteValue(std::uint32_t stepTime);

// A note value that is not on offer gives the first choice.
std::uint32_t GridIndexFromNoteValue(const NoteValue& value);
std::uint32_t NoteValueToGridSize(const NoteValue& value);
std::uint32_t GestureLengthIndexFromNoteValue(const NoteValue& value);

/// Knows the step times down to the 1/64 triplet, as old banks did; any other gives the eighth note.
std::uint32_t StepTimeIndexFromNoteValue(const NoteValue& value);

} // namespace DSP::Fractavo
