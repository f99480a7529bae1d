/*
 * Parses a Standard MIDI File from memory. Parse checks the header, then hands each track chunk to
 * ReadTrack, which appends to the two lists that all tracks share; sorting them at the end merges
 * the tracks. All reading goes through Cursor, whose Take checks the length, so truncated data
 * ends in an Error and not in a read past the end.
 */
#include "cli/MidiFile.h"

#include <algorithm>
#include <string_view>

namespace Host
{
namespace
{

constexpr uint8_t kStatusBit = 0x80;
constexpr uint8_t kProgramChange = 0xC0;
constexpr uint8_t kChannelPressure = 0xD0;
constexpr uint8_t kSystemExclusive = 0xF0;
constexpr uint8_t kEscape = 0xF7;
constexpr uint8_t kMeta = 0xFF;
constexpr uint8_t kMetaEndOfTrack = 0x2F;
constexpr uint8_t kMetaTempo = 0x51;
constexpr uint32_t kTimecodeDivision = 0x8000;
constexpr double kMicrosecondsPerMinute = 60e6;

/// Big-endian reads that never leave their bytes.
class Cursor
{
public:
    explicit Cursor(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    bool AtEnd() const { return m_bytes.empty(); }

    // Splits off the next bytes as a cursor of their own and moves this one past them. Whoever
    // reads the part cannot run into what follows it.
    Cursor Take(size_t count)
    {
        if (count > m_bytes.size())
            throw MidiFile::Error("the MIDI data ends too early");
        const Cursor taken(m_bytes.first(count));
        m_bytes = m_bytes.subspan(count);
        return taken;
    }

    // Reads from a copy, so this cursor stays where it is. At the end it throws, as Byte does.
    uint8_t Peek() const { return Cursor(*this).Byte(); }
    uint8_t Byte() { return Take(1).m_bytes[0]; }
    bool Tag(std::string_view tag) { return std::ranges::equal(Take(tag.size()).m_bytes, tag); }

    uint32_t Number(size_t width)
    {
        uint32_t number = 0;
        for (const uint8_t byte : Take(width).m_bytes)
            number = number << 8 | byte;
        return number;
    }

    // Seven bits a byte, the highest first; a set top bit means that another byte follows. 0x81
    // 0x48 gives 1 * 128 + 72 = 200. Four bytes hold 28 bits, so the result cannot overflow.
    uint32_t VariableNumber()
    {
        constexpr int kMaxBytes = 4;
        uint32_t number = 0;
        for (int i = 0; i < kMaxBytes; ++i)
        {
            const uint8_t byte = Byte();
            number = number << 7 | (byte & 0x7Fu);
            if (!(byte & kStatusBit))
                return number;
        }
        throw MidiFile::Error("a number in the MIDI data is too long");
    }

    // A set top bit marks a status byte, which means that the message before it was cut short.
    uint8_t DataByte()
    {
        if (Peek() & kStatusBit)
            throw MidiFile::Error("a MIDI message is incomplete");
        return Byte();
    }

private:
    std::span<const uint8_t> m_bytes;
};

MidiFile::Message ReadChannelMessage(Cursor& track, uint8_t status, double time)
{
    // This also catches a data byte at the start of a track, where the running status is still 0.
    if (status < kStatusBit || status >= kSystemExclusive)
        throw MidiFile::Error("a MIDI event has no valid status");

    // The low four bits are the channel: 0xC5 is a program change, with one data byte, and data2
    // stays 0.
    const auto type = static_cast<uint8_t>(status & 0xF0);
    MidiFile::Message message{.time = time, .status = status, .data1 = track.DataByte()};
    if (type != kProgramChange && type != kChannelPressure)
        message.data2 = track.DataByte();
    return message;
}

MidiFile::TempoChange ReadTempo(Cursor body, double time)
{
    // 500000 microseconds a quarter note give 60e6 / 500000 = 120.
    const uint32_t microsecondsPerQuarter = body.Number(3);
    if (microsecondsPerQuarter == 0)
        throw MidiFile::Error("a tempo in the MIDI data is infinite");
    return {.time = time, .tempo = kMicrosecondsPerMinute / microsecondsPerQuarter};
}

void ReadTrack(Cursor track, uint32_t ticksPerQuarter, MidiFile& file)
{
    uint64_t ticks = 0;
    uint8_t runningStatus = 0;
    while (!track.AtEnd())
    {
        ticks += track.VariableNumber();
        // Computed from the total and not summed up event by event, so rounding errors do not pile
        // up. At 480 ticks a quarter note, tick 720 is 1.5.
        const double time = static_cast<double>(ticks) / ticksPerQuarter;
        // Without a status byte the last channel message's status applies again. The byte peeked
        // at is then left in place, as the first data byte.
        const uint8_t status = (track.Peek() & kStatusBit) ? track.Byte() : runningStatus;

        if (status == kMeta)
        {
            const uint8_t kind = track.Byte();
            // The whole body is taken whatever the kind, so unknown meta events are skipped by
            // their length.
            const Cursor body = track.Take(track.VariableNumber());
            if (kind == kMetaEndOfTrack)
                return;
            if (kind == kMetaTempo)
                file.tempoChanges.push_back(ReadTempo(body, time));
        }
        else if (status == kSystemExclusive || status == kEscape)
        {
            // The content is dropped, but its length must be read to find the next event.
            track.Take(track.VariableNumber());
        }
        else
        {
            file.messages.push_back(ReadChannelMessage(track, status, time));
            runningStatus = status;
        }
    }
}

} // namespace

MidiFile MidiFile::Parse(std::span<const uint8_t> bytes)
{
    Cursor cursor(bytes);
    // The size is tested first so that very short input gets this message and not the one about
    // data ending early.
    if (bytes.size() < 4 || !cursor.Tag("MThd"))
        throw Error("not a Standard MIDI File");

    // Taken by its stated length, so that extra header bytes are skipped.
    Cursor header = cursor.Take(cursor.Number(4));
    const uint32_t format = header.Number(2);
    const uint32_t trackCount = header.Number(2);
    const uint32_t ticksPerQuarter = header.Number(2);
    if (format > 1)
        throw Error("only MIDI files of format 0 or 1 can be played");
    // With the top bit set, the division counts timecode frames instead of ticks a quarter note.
    if (ticksPerQuarter == 0 || ticksPerQuarter >= kTimecodeDivision)
        throw Error("the MIDI file's times are not in beats");

    MidiFile file;
    // Chunks of other types are skipped and not counted. If the file holds fewer tracks than the
    // header says, Tag throws at the end of the data.
    for (uint32_t tracksRead = 0; tracksRead < trackCount;)
    {
        const bool isTrack = cursor.Tag("MTrk");
        const Cursor chunk = cursor.Take(cursor.Number(4));
        if (isTrack)
        {
            ReadTrack(chunk, ticksPerQuarter, file);
            ++tracksRead;
        }
    }
    // Stable, so events at the same time keep their order within a track, and earlier tracks come
    // first.
    std::ranges::stable_sort(file.messages, {}, &Message::time);
    std::ranges::stable_sort(file.tempoChanges, {}, &TempoChange::time);
    return file;
}

} // namespace Host
