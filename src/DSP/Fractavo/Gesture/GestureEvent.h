#pragma once

#include "DSP/Fractavo/Gesture/NoteValue.h"

#include <cstdint>

namespace DSP::Fractavo
{

/// Something that a gesture does at a musical moment, on one channel.
/// Whoever handles one must mark it cancelled or schedule another of its type, or it falls due again.
struct GestureEvent
{
    /// A channel has at most one event of each type pending. Of two that are due together, the earlier type goes first.
    enum class Type : std::uint32_t
    {
        StartStop,
        LengthEnd,
        Step,
        NoiseStartStop,
        NoiseEnd,
        Count
    };

    enum class Timing : std::uint32_t
    {
        OnGrid,        ///< on the song's next line of `noteValue`
        InSamples,     ///< `timeUntilDue` from now
        AfterNoteValue ///< one `noteValue` from now; becomes InSamples when scheduled
    };

    enum class Action : std::uint32_t
    {
        Stop,
        Start
    };

    Type type = Type::StartStop;
    Timing timing = Timing::InSamples;
    NoteValue noteValue;
    double timeUntilDue = 0.0; ///< samples
    std::uint32_t channel = 0;

    // Of the two start-or-stop types only.
    Action action = Action::Stop;
    std::uint32_t slot = 0;

    // Of an event on the grid: one that would fall due in fewer samples than this is due this many samples from now
    // instead, and `late` tells by how many whole samples it missed its line.
    double leastNotice = 0.0;
    double late = 0.0;

    // Kept by the queue while it counts the samples.
    double elapsed = 0.0;
    double length = 0.0;

    bool cancelled = false;
};

} // namespace DSP::Fractavo
