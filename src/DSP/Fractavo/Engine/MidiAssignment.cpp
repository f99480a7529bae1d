/*
 * Tests a message against an assignment's masks and scales its data bytes to a control value.
 */
#include "DSP/Fractavo/Engine/MidiAssignment.h"

#include <algorithm>

namespace DSP::Fractavo
{

bool MidiAssignment::Matches(const MIDIMessage& message) const
{
    // A zero mask with a zero value accepts every data 1.
    return (message.type & StatusMask) == StatusValue && (message.data1 & DataByte1Mask) == DataByte1Value;
}

float MidiAssignment::ValueOf(const MIDIMessage& message) const
{
    constexpr float kMax = MIDIMessage::kMaxData;
    constexpr float kSteps = kMax + 1.0f;
    const float data1 = std::min(message.data1, MIDIMessage::kMaxData);
    const float data2 = std::min(message.data2, MIDIMessage::kMaxData);

    switch (DataMethod)
    {
    case FromData1:
        return data1 / kMax;
    case FromData2:
        return data2 / kMax;
    case From14Bits:
        // Data 1 holds the low 7 bits: a centred bend, 0 and 64, gives 8192 / 16383, just above a
        // half.
        return (data2 * kSteps + data1) / (kMax * kSteps + kMax);
    default:
        return 0.0f;
    }
}

} // namespace DSP::Fractavo
