/*
 * Builds a single-track MIDI file in memory as a string of bytes: note events with the ticks since
 * the previous event, an end mark, then the header and track chunks around them.
 */
#include "demo/MidiWriter.h"

#include <cmath>

namespace Demo
{
namespace
{

constexpr uint32_t kTicksPerQuarter = 480;
constexpr uint32_t kNoteOff = 0x80;
constexpr uint32_t kNoteOn = 0x90;
constexpr uint32_t kVelocity = 100;
constexpr uint32_t kEndOfTrack = 0xFF2F00;

std::string BigEndian(uint32_t number, int width)
{
    std::string bytes;
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
        bytes += static_cast<char>(number >> shift);
    return bytes;
}

// Seven bits per byte, highest first, with the top bit set on all but the last: 480 becomes 83 60.
std::string VariableNumber(uint32_t number)
{
    std::string bytes(1, static_cast<char>(number & 0x7F));
    while (number >>= 7)
        bytes.insert(bytes.begin(), static_cast<char>(number | 0x80));
    return bytes;
}

std::string Chunk(const char* tag, const std::string& body)
{
    return tag + BigEndian(static_cast<uint32_t>(body.size()), 4) + body;
}

} // namespace

std::string MakeMidiFile(std::span<const Note> notes)
{
    std::string track;
    uint32_t now = 0;
    const auto add = [&](double time, uint32_t status, uint32_t key) {
        const auto ticks = static_cast<uint32_t>(std::lround(time * kTicksPerQuarter));
        // The difference is unsigned, so events must come in time order. A note from 6 to 7.9
        // quarters gives ticks 2880 and 3792, the second written as 912.
        track += VariableNumber(ticks - now) + BigEndian(status << 16 | key << 8 | kVelocity, 3);
        now = ticks;
    };
    for (const Note& note : notes)
    {
        add(note.start, kNoteOn, note.key);
        add(note.start + note.length, kNoteOff, note.key);
    }
    track += VariableNumber(0) + BigEndian(kEndOfTrack, 3);

    constexpr uint32_t kFormat = 0;
    constexpr uint32_t kTracks = 1;
    return Chunk("MThd", BigEndian(kFormat, 2) + BigEndian(kTracks, 2) + BigEndian(kTicksPerQuarter, 2)) +
           Chunk("MTrk", track);
}

} // namespace Demo
