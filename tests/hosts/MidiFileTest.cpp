#include "cli/MidiFile.h"

#include <gtest/gtest.h>

using Host::MidiFile;

namespace
{

// clang-format off
const std::vector<uint8_t> kTwoTracks = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96,
    'M', 'T', 'r', 'k', 0, 0, 0, 14,
    0x60, 0xFF, 0x51, 3, 0x0F, 0x42, 0x40,  // 60 BPM on the second beat
    0x00, 0xC0, 5,                          // a program change has one data byte
    0x00, 0xFF, 0x2F, 0,
    'X', 'X', 'X', 'X', 0, 0, 0, 1, 0,      // a chunk of another kind
    'M', 'T', 'r', 'k', 0, 0, 0, 13,
    0x00, 0xF0, 2, 0x7E, 0xF7,
    0x30, 0x90, 60, 100,
    0x81, 0x10, 60, 0,                      // running status
};
// clang-format on

} // namespace

TEST(MidiFile, MergesTracksInOrderOfTime)
{
    const MidiFile file = MidiFile::Parse(kTwoTracks);
    std::vector<std::tuple<double, int, int>> messages;
    for (const MidiFile::Message& message : file.messages)
        messages.emplace_back(message.time, message.status, message.data2);

    EXPECT_EQ(messages, (decltype(messages){{0.5, 0x90, 100}, {1.0, 0xC0, 0}, {2.0, 0x90, 0}}));
    ASSERT_EQ(file.tempoChanges.size(), 1u);
    EXPECT_EQ(file.tempoChanges[0].time, 1.0);
    EXPECT_EQ(file.tempoChanges[0].tempo, 60.0);
}

TEST(MidiFile, RefusesEveryTruncation)
{
    for (size_t length = 0; length < kTwoTracks.size(); ++length)
        EXPECT_THROW(MidiFile::Parse(std::span(kTwoTracks).first(length)), MidiFile::Error) << length;
}
