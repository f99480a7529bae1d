#pragma once

#include <cstdint>

namespace DSP::Fractavo
{

/// A MIDI channel message and its place in the block.
struct MIDIMessage
{
    /// The status byte without its channel.
    enum Type : std::uint8_t
    {
        NoteOff = 0x80,
        NoteOn = 0x90,
        KeyPressure = 0xA0,
        ControlChange = 0xB0,
        ChannelPressure = 0xD0,
        PitchBend = 0xE0
    };

    static constexpr std::uint8_t kTypeMask = 0xF0;
    static constexpr std::uint8_t kChannelMask = 0x0F;
    static constexpr std::uint8_t kMaxData = 127;

    /// The word holds status, data 1 and data 2 from its top byte down.
    static constexpr MIDIMessage FromWord(std::uint32_t word, std::uint32_t sampleOffset)
    {
        const auto status = static_cast<std::uint8_t>(word >> 24);
        return {.sampleOffset = sampleOffset,
                .channel = static_cast<std::uint8_t>(status & kChannelMask),
                .type = static_cast<std::uint8_t>(status & kTypeMask),
                .data1 = static_cast<std::uint8_t>(word >> 16),
                .data2 = static_cast<std::uint8_t>(word >> 8)};
    }

    bool operator==(const MIDIMessage&) const = default;

    std::uint32_t sampleOffset = 0;
    std::uint8_t channel = 0;
    std::uint8_t type = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;
};

} // namespace DSP::Fractavo
