#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace Host
{

/// The channel messages and tempo changes of a Standard MIDI File, all tracks merged, each list in order of time.
/// Times are in quarter notes.
struct MidiFile
{
    struct Message
    {
        double time = 0.0;
        uint8_t status = 0;
        uint8_t data1 = 0;
        uint8_t data2 = 0;
    };

    struct TempoChange
    {
        double time = 0.0;
        double tempo = 0.0; ///< quarter notes a minute
    };

    struct Error : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

    /// Throws Error for anything but a whole, well-formed file.
    static MidiFile Parse(std::span<const uint8_t> bytes);

    std::vector<Message> messages;
    std::vector<TempoChange> tempoChanges;
};

} // namespace Host
