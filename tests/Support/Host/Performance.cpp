/*
 * Plays audio and MIDI through a loaded core block by block, as a host does, and handles the state
 * that such a core saves and restores. Perform processes the audio in place while a rolling
 * transport keeps time, and returns the same buffers as the output. LoadModelState and
 * TransposedState work on state bytes, and SteepestStep measures a finished recording.
 */
#include "Support/Host/Performance.h"

#include "Support/Common/BuildPaths.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Testing
{

const Host::Core& BuiltCore()
{
    // Loaded on the first call and shared by the later ones.
    static const Host::Core core(BundleFolder());
    return core;
}

std::vector<Host::MidiEvent> HeldNote(uint8_t note, uint32_t from, uint32_t to)
{
    return {{from, 0x90, note, 100}, {to, 0x80, note, 100}};
}

Stereo Perform(Host::Instance& instance, Stereo audio, std::span<const Host::MidiEvent> events, uint32_t blockSize,
               double tempo, uint32_t fromFrame, float sampleRate)
{
    return Perform(
        instance, std::move(audio), events, [=](uint32_t) { return blockSize; }, tempo, fromFrame, sampleRate);
}

Stereo Perform(Host::Instance& instance, Stereo audio, std::span<const Host::MidiEvent> events,
               const BlockSizes& blockSizes, double tempo, uint32_t fromFrame, float sampleRate)
{
    Host::Transport transport(sampleRate);
    transport.SetRolling(true);
    transport.SetTempo(tempo);
    transport.LocateToFrame(fromFrame);

    const auto length = static_cast<uint32_t>(audio[0].size());
    uint32_t frames = 0;
    for (uint32_t start = 0, block = 0; start < length; start += frames, ++block)
    {
        // The last block is cut to what is left. An answer of 0 would leave start where it is, and
        // the loop would never end.
        frames = std::min(blockSizes(block), length - start);
        for (Host::MidiEvent event : events)
        {
            // The offset wraps for an event of an earlier block, so that it is not sent twice.
            // With blocks of 512, an event at 24000 goes out at 448 in the block from 23552; in
            // the next it becomes 4294967232 and fails the test.
            event.offset -= start;
            if (event.offset < frames)
                instance.SendMidi(event);
        }
        std::array channels{audio[0].data() + start, audio[1].data() + start};
        instance.Process(channels, frames, transport.TimeInfo());
        transport.Advance(frames);
    }
    return audio;
}

bool LoadModelState(Host::Instance& instance, std::span<const uint8_t> model)
{
    const auto size = static_cast<uint32_t>(model.size());
    // The length counts the size word as well as the model: 1000 bytes of model give 1004.
    const FractavoCustomDataHeader header{BuiltCore().Describe().uniqueId, FRACTAVO_CHUNK_MODEL_STATE,
                                          size + uint32_t{sizeof size}};
    std::vector<std::byte> data;
    const auto append = [&](const auto& values) { std::ranges::copy(std::as_bytes(values), std::back_inserter(data)); };
    append(std::span(&header, 1));
    append(std::span(&size, 1));
    append(model);

    FractavoCustomDataRecord record{.size = static_cast<uint32_t>(data.size()), .data = data.data()};
    return instance.Call(FRACTAVO_OP_CUSTOM_DATA, FRACTAVO_THREAD_UI, &record) == FRACTAVO_OK && !record.failed;
}

// Each record follows its slot number, which is all that needs to change.
std::vector<uint8_t> TransposedState(Host::Instance& instance)
{
    constexpr uint8_t kRecordMagic[] = {0xD4, 0x47, 0x6B, 0x3A};
    std::vector<uint8_t> state = instance.SaveState().value();
    for (auto found = std::ranges::search(state, kRecordMagic); !found.empty();
         found = std::ranges::search(std::ranges::subrange(found.end(), state.end()), kRecordMagic))
    {
        uint8_t& slot = *(found.begin() - sizeof(uint32_t));
        // Adding 128 first keeps the sum from going negative: 60 becomes 48, and 5 wraps to 121.
        slot = (slot + 128 - 12) % 128;
    }
    return state;
}

float SteepestStep(const Stereo& audio, uint32_t from, uint32_t to)
{
    float steepest = 0.0f;
    for (const std::vector<float>& channel : audio)
    {
        // Frame 0 has no predecessor. From any later start, the step into that first frame counts
        // too.
        for (uint32_t i = std::max(from, 1u); i < std::min<size_t>(to, channel.size()); ++i)
            steepest = std::max(steepest, std::abs(channel[i] - channel[i - 1]));
    }
    return steepest;
}

} // namespace Testing
