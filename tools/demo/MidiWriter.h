#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Demo
{

/// Times are in quarter notes.
struct Note
{
    uint8_t key;
    double start;
    double length;
};

/// The bytes of a Standard MIDI File that holds these notes, which must not overlap, and no tempo.
std::string MakeMidiFile(std::span<const Note> notes);

} // namespace Demo
