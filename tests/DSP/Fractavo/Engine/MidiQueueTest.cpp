/*
 * Fills a queue out of order and checks the sequence InPlayingOrder hands out, first for rules
 * between messages on one offset and then for more messages than it holds.
 */
#include "DSP/Fractavo/Engine/MidiQueue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace DSP::Fractavo
{
namespace
{

TEST(MidiQueue, OrdersByOffsetAndValueButReleasesAKeyBeforeStrikingIt)
{
    const MIDIMessage early = {3, 0, MIDIMessage::PitchBend, 0, 127};
    const MIDIMessage strike = {9, 0, MIDIMessage::NoteOn, 60, 20};
    const MIDIMessage otherStrike = {9, 0, MIDIMessage::NoteOn, 61, 20};
    const MIDIMessage control = {9, 0, MIDIMessage::ControlChange, 60, 50};
    // By value alone this release, with 64, would come after the strike of the same key, with 20,
    // and end the note just begun.
    const MIDIMessage release = {9, 0, MIDIMessage::NoteOff, 60, 64};
    const MIDIMessage lateRelease = {10, 0, MIDIMessage::NoteOff, 61, 0};
    // Offset 0 would put this first, but it is missing from the expected list: the queue does not
    // keep this kind.
    const MIDIMessage pressure = {0, 0, MIDIMessage::ChannelPressure, 1, 0};

    MidiQueue queue;
    for (const MIDIMessage& message : {lateRelease, control, strike, pressure, release, otherStrike, early})
        queue.Add(message);
    EXPECT_TRUE(std::ranges::equal(queue.InPlayingOrder(),
                                   std::vector{early, release, strike, otherStrike, control, lateRelease}));
}

TEST(MidiQueue, AFullQueueDropsTheRestAndStaysInOrder)
{
    MidiQueue queue;
    // Offsets fall from 3000 to 1, so the latest in time is added first and must survive.
    for (std::uint32_t offset = 3000; offset > 0; --offset)
        queue.Add({offset, 0, MIDIMessage::ControlChange, 1, 0});

    const std::span<const MIDIMessage> messages = queue.InPlayingOrder();
    ASSERT_EQ(messages.size(), kMaxPendingMidi);
    EXPECT_EQ(messages.back().sampleOffset, 3000u);
    EXPECT_TRUE(std::ranges::is_sorted(messages, {}, &MIDIMessage::sampleOffset));
}

} // namespace
} // namespace DSP::Fractavo
