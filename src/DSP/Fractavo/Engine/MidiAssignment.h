#pragma once

#include "DSP/Fractavo/Engine/MIDIMessage.h"

namespace DSP::Fractavo
{

/// The controls that MIDI can drive.
namespace MidiControl
{
enum Index : std::uint32_t
{
    GlobalFilter,
    ProgressOverride,
    Count
};
} // namespace MidiControl

/// Which MIDI messages drive a control, on any channel, and where their value lies.
struct MidiAssignment
{
    enum Method : std::uint32_t
    {
        FromData1,
        FromData2,
        From14Bits
    };

    static constexpr std::uint8_t kModulationWheel = 1;

    /// Every message of one type.
    static constexpr MidiAssignment OfType(MIDIMessage::Type type, Method method)
    {
        return {.DataMethod = method, .StatusValue = type, .DataByte1Mask = 0, .DataByte1Value = 0};
    }

    static constexpr MidiAssignment OfController(std::uint8_t controller) { return {.DataByte1Value = controller}; }

    static constexpr MidiAssignment DefaultFor(std::uint32_t control)
    {
        return control == MidiControl::GlobalFilter ? OfType(MIDIMessage::PitchBend, From14Bits)
                                                    : OfController(kModulationWheel);
    }

    bool Matches(const MIDIMessage& message) const;

    /// From 0 to 1. An unknown method gives 0.
    float ValueOf(const MIDIMessage& message) const;

    bool operator==(const MidiAssignment&) const = default;

    std::uint32_t DataMethod = FromData2;
    std::uint8_t StatusMask = MIDIMessage::kTypeMask;
    std::uint8_t StatusValue = MIDIMessage::ControlChange;
    std::uint8_t DataByte1Mask = 0xFF;
    std::uint8_t DataByte1Value = kModulationWheel;
};

} // namespace DSP::Fractavo
