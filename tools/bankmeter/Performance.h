#pragma once

#include "bankmeter/Stereo.h"

#include "client/Core.h"

#include <cstdint>

namespace BankMeter
{

inline constexpr double kTempo = 120.0;

/// The kinds of music that the bank is heard over.
enum class Input
{
    DrumLoop,
    Tone,      ///< 440 Hz at -12 dBFS
    Chord,     ///< A minor, held
    PinkNoise, ///< its peak sample at -1.0 dBFS
    BassLine,  ///< a note a beat from 41 to 73 Hz, peaking at -3 dBFS
    LowBass,   ///< a note a bar from 41 to 55 Hz, each cycle a tall narrow crest and a long shallow trough, at -3 dBFS
    Vowel,     ///< a sung "ah" on 196 Hz with vibrato, peaking at -6 dBFS
    HiHats,    ///< closed hi-hats on the eighths and an open one on the last, peaking at -6 dBFS
    Piano,     ///< a chord struck on every bar, its partials dying away, peaking at -6 dBFS
    Click,     ///< one short click on every bar line, peaking at -6 dBFS
    Silence,
};

/// When a note is pressed and released, in frames from the start of bar 1.
struct HeldNote
{
    std::uint8_t key = 0;
    std::size_t on = 0;
    std::size_t off = 0;
};

/// One note of a bank, held two bars and pressed off the grid, so that the gesture's own quantising shows.
HeldNote TwoBarNote(std::uint8_t key, double sampleRate, double tempo = kTempo);

/// Pressed on the line of bar 2 and let go on the line `bars` later, each at the nearest frame.
HeldNote NoteOnTheLines(std::uint8_t key, int bars, double tempo, double sampleRate);

/// Frames of music rendered after the release, long enough for releases on a bar line and short echoes.
std::size_t TailFrames(double sampleRate, double tempo = kTempo);

/// The input, as long as the note and its tail.
Stereo MakeInput(Input input, const HeldNote& note, double sampleRate, double tempo = kTempo);

/// Plays the note over the input through a fresh instance of the built core, with the transport rolling from bar 1.
Stereo Play(const Host::Core& core, const Stereo& input, const HeldNote& note, double sampleRate,
            double tempo = kTempo);

} // namespace BankMeter
