/*
 * Drives the built plug-in through the calls a host makes, and judges it by the samples and state
 * bytes that come back. The tests play a held note over one shared drum loop and compare output or
 * saved states exactly, without a tolerance. Several equalities are paired with an inequality, so
 * that a gesture that never sounded or a load that did nothing cannot pass as a match. The Bundle
 * tests examine the folder itself and a copy of it, and the CoreThreads tests bring several
 * threads to the core at once.
 */
#include "Support/Common/BuildPaths.h"
#include "Support/Common/HeapCallCounter.h"
#include "Support/Common/Sandbox.h"
#include "Support/Host/Performance.h"
#include "Support/X11/X11Rig.h"
#include "demo/DrumLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <latch>
#include <thread>

using namespace Testing;

namespace
{

constexpr uint8_t kEighthRoll = 48, kLiftOff = 60, kBigCrash = 80;

// Built on the first call and then shared by reference, so tests copy it before they write to it.
const Stereo& Loop()
{
    static const Stereo loop = Demo::MakeDrumLoop(kSampleRate, 120, 1);
    return loop;
}

Stereo Play(Host::Instance& instance, uint8_t note, uint32_t blockSize = 512)
{
    instance.Start();
    return Perform(instance, Loop(), HeldNote(note, kBeat + 100, 3 * kBeat), blockSize);
}

// The words keep the machine's own byte order, and n of them give 4n bytes.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> bytes(words.size() * sizeof(uint32_t));
    std::memcpy(bytes.data(), words.begin(), bytes.size());
    return bytes;
}

// A refusal may show in the return code or in the record's `failed` flag, so success needs both to
// be good.
bool SendCustomData(Host::Instance& instance, const std::vector<uint8_t>& data)
{
    FractavoCustomDataRecord record{.size = static_cast<uint32_t>(data.size()), .data = data.data()};
    return instance.Call(FRACTAVO_OP_CUSTOM_DATA, FRACTAVO_THREAD_UI, &record) == FRACTAVO_OK && !record.failed;
}

} // namespace

TEST(Bundle, ExportsTheEntryAndNothingElse)
{
    const std::string list = Sandbox::PathOf("symbols");
    // Imports are left out and names printed bare, so one more exported symbol adds a line and
    // breaks the exact comparison below.
    const std::string command = "nm -D --defined-only -j '" + BundleFolder() + "/Contents/Linux/Fractavo.so' > " + list;
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFile(list), "PluginCoreCallback\n");
}

TEST(Bundle, PlaysItsBankAndSoundsWhereverItIsCopiedAndWithoutADisplay)
{
    // The spaces and the percent sign would trip code that splits the path or decodes it as a URL.
    const std::string copy = Sandbox::PathOf("My Plug-ins %2.lv2");
    std::filesystem::copy(BundleFolder(), copy, std::filesystem::copy_options::recursive);
    const Host::Core core(copy);
    EXPECT_STREQ(core.Describe().fullName, "Qvortex Fractavo");

    Host::Instance instance(core, {});
    // The editor is refused here with 0, and the same instance must still play afterwards.
    EXPECT_EQ(instance.OpenEditor(1), 0u);
    EXPECT_TRUE(Perform(instance, Loop(), {}) == Loop());
    EXPECT_TRUE(Play(instance, kEighthRoll) != Loop());

    Host::Instance generator(core, {});
    EXPECT_TRUE(Play(generator, kBigCrash) != Loop());
}

TEST(Core, OneLongBlockEqualsItsChunks)
{
    Stereo loop = Loop();
    for (auto& channel : loop)
        channel.resize(20000);
    // Blocks of 8192 start at 0, 8192 and 16384, so the press falls 8 frames into the second and
    // the release 616 frames into the third.
    const auto events = HeldNote(kLiftOff, 8200, 17000);

    Host::Instance whole(BuiltCore(), {}), chunked(BuiltCore(), {});
    const Stereo output = Perform(whole, loop, events, 20000);
    EXPECT_TRUE(output == Perform(chunked, loop, events, 8192));
    // Two outputs that merely passed the input through would be equal as well.
    EXPECT_TRUE(output != loop);
}

TEST(Core, MonoIsTheLeftChannelAndOtherLayoutsPassBy)
{
    Host::Instance stereo(BuiltCore(), {}), mono(BuiltCore(), {.channelLayout = FRACTAVO_LAYOUT_MONO});
    const Stereo fromMono = Play(mono, kEighthRoll);
    EXPECT_TRUE(fromMono[0] == Play(stereo, kEighthRoll)[0]);
    // In mono the second buffer must come back untouched.
    EXPECT_TRUE(fromMono[1] == Loop()[1]);

    constexpr uint32_t kLayoutWithoutChannels = 2;
    mono.SetFormat(kSampleRate, kLayoutWithoutChannels);
    EXPECT_TRUE(Play(mono, kEighthRoll) == Loop());

    // Of a layout with more channels than two, none is played, the first two no more than the others.
    constexpr uint32_t kFourChannels = 3;
    Host::Instance quad(BuiltCore(), {.channelLayout = kFourChannels});
    quad.Start();
    const std::array<std::vector<float>, 4> input{Loop()[0], Loop()[1], Loop()[1], Loop()[0]};
    std::array<std::vector<float>, 4> output = input;
    Host::Transport transport(kSampleRate);
    transport.SetRolling(true);
    const auto events = HeldNote(kEighthRoll, kBeat + 100, 3 * kBeat);
    constexpr uint32_t kBlock = 512;
    // Only whole blocks are processed. A shorter tail stays as copied from the input, so it
    // matches in the final comparison.
    for (uint32_t start = 0; start + kBlock <= input[0].size(); start += kBlock)
    {
        for (Host::MidiEvent event : events)
        {
            // `event` is a copy, so the subtraction starts afresh in every block. It is unsigned:
            // an event before this block wraps to a huge offset and is skipped like a later one.
            // With `start` at 1024, an event at 1030 is sent at offset 6.
            event.offset -= start;
            if (event.offset < kBlock)
                quad.SendMidi(event);
        }
        std::array<float*, 4> channels{};
        for (size_t channel = 0; channel < channels.size(); ++channel)
            channels[channel] = output[channel].data() + start;
        quad.Process(channels, kBlock, transport.TimeInfo());
        transport.Advance(kBlock);
    }
    EXPECT_TRUE(output == input);
}

TEST(Core, AStateSoundsAndSavesTheSameInAFreshInstanceAndAtAnotherRate)
{
    Host::Instance first(BuiltCore(), {}), second(BuiltCore(), {.sampleRate = 44100});
    ASSERT_TRUE(second.LoadState(TransposedState(first)));
    const auto saved = second.SaveState();
    // Without this difference from the default state, the equalities below would prove nothing
    // about loading.
    EXPECT_TRUE(saved != first.SaveState());

    // Samples can only be compared at one rate, and the change of rate must not alter what is
    // saved.
    second.SetFormat(kSampleRate);
    EXPECT_TRUE(second.SaveState() == saved);
    // The transposed bank answers an octave lower: its note 48 plays what note 60 plays in the
    // default bank.
    EXPECT_TRUE(Play(second, kLiftOff - 12) == Play(first, kLiftOff));

    ASSERT_TRUE(first.LoadState(saved.value()));
    EXPECT_TRUE(first.SaveState() == saved);
}

TEST(Core, ACorruptBankFailsToLoadAndTheDefaultChunkChangesNothing)
{
    Host::Instance instance(BuiltCore(), {});
    const auto before = instance.SaveState();

    std::vector<uint8_t> chunk = TransposedState(instance);
    // Overwrites bytes 5000 to 6999, so the chunk must hold at least 7000.
    std::fill_n(chunk.begin() + 5000, 2000, 0xFF);
    EXPECT_FALSE(instance.LoadState(chunk));

    // The record lends the core the damaged vector's own storage. That vector, refused a moment
    // ago, must then load and leave the state as it was.
    FractavoStateRecord record{
        .opcode = FRACTAVO_STATE_SAVE_DEFAULTS, .size = static_cast<uint32_t>(chunk.size()), .data = chunk.data()};
    instance.Call(FRACTAVO_OP_STATE, FRACTAVO_THREAD_UI, &record);
    EXPECT_TRUE(instance.LoadState(chunk));
    EXPECT_TRUE(instance.SaveState() == before);
}

TEST(Core, AChunkDamagedAfterAnIntactBankChangesNothing)
{
    Host::Instance instance(BuiltCore(), {});
    const auto before = instance.SaveState();

    // Another bank, whole; the damage lies in the preset's record that follows it.
    std::vector<uint8_t> cut = TransposedState(instance), longer = cut;
    cut.pop_back();
    longer.push_back(0);
    for (const auto& chunk : {cut, longer})
    {
        EXPECT_FALSE(instance.LoadState(chunk));
        // The bank in these chunks differs from the current one, so applying it before the damage
        // is found would show here.
        EXPECT_TRUE(instance.SaveState() == before);
    }
}

TEST(Core, CustomDataIsCheckedWholeBeforeItIsLoaded)
{
    constexpr uint32_t kId = 0x00D61B57, kChunk = FRACTAVO_CHUNK_MODEL_STATE;
    Host::Instance instance(BuiltCore(), {});
    const auto before = instance.SaveState();

    // A state chunk begins with the same length and bytes that the custom chunk holds.
    const std::vector<uint8_t> state = TransposedState(instance);
    uint32_t size = 0;
    std::memcpy(&size, state.data(), sizeof size);
    // Counts the length word too: a length of 100 gives a size of 104.
    size += sizeof size;
    const auto block = [&](uint32_t id, uint32_t chunk, uint32_t chunkSize) {
        std::vector<uint8_t> bytes = Words({id, chunk, chunkSize});
        bytes.insert(bytes.end(), state.begin(), state.end());
        return bytes;
    };

    // In order: a wrong id, a wrong chunk type, a size one beyond what the inner length accounts
    // for, a size that wraps to 4 in 32 bits once the 12 header bytes are added, lengths that
    // agree around content that is no bank, and a header that ends before its size.
    for (const auto& refused :
         {block(kId + 1, kChunk, size), block(kId, kChunk - 1, size), block(kId, kChunk, size + 1),
          block(kId, kChunk, 0xFFFFFFF8), Words({kId, kChunk, 8, 4, 0xBAD}), Words({kId, kChunk})})
    {
        EXPECT_FALSE(SendCustomData(instance, refused));
    }
    // An inner length of zero is accepted and changes nothing.
    EXPECT_TRUE(SendCustomData(instance, Words({kId, kChunk, 4, 0})));
    EXPECT_TRUE(instance.SaveState() == before);

    // Differs from the first four refused blocks in a single field, so those were refused for that
    // field alone.
    EXPECT_TRUE(SendCustomData(instance, block(kId, kChunk, size)));
    EXPECT_TRUE(instance.SaveState() != before);
}

TEST(Core, TheAudioRoleMakesNoHeapCallAcrossTheBankAndBankLoads)
{
    Host::Instance instance(BuiltCore(), {});
    const std::vector<uint8_t> state = instance.SaveState().value();
    Host::Transport transport(kSampleRate);
    transport.SetRolling(true);
    instance.Start();

    for (uint8_t note = 47; note <= 84; ++note)
    {
        Stereo audio = Loop();
        std::array channels{audio[0].data(), audio[1].data()};
        ASSERT_TRUE(instance.LoadState(state));

        // Copying the loop and loading the state may allocate, so both come before the counter
        // starts.
        const HeapCallCounter heapCalls;
        instance.SendMidi({0, 0x90, note, 100});
        // The note doubles as the high byte of the pitch bend, which is centred at 64, so the bend
        // runs from below the centre to above it.
        instance.SendMidi({9000, 0xE0, 0, note});
        instance.SendMidi({14000, 0x80, note, 0});
        instance.Process(channels, kBeat, transport.TimeInfo());
        transport.Advance(kBeat);
        if (note % 4 == 0)
            instance.Call(FRACTAVO_OP_RESET, FRACTAVO_THREAD_AUDIO);
        EXPECT_EQ(heapCalls.Count(), 0u) << int{note};
    }
}

TEST(CoreThreads, FormatChangesMeetProcessingLoadsAndThePump)
{
    X11Rig x11;
    Host::Instance instance(BuiltCore(), {});
    const std::vector<uint8_t> state = TransposedState(instance);
    ASSERT_TRUE(instance.LoadState(state));
    const auto saved = instance.SaveState();
    // With the editor open, the pump has windows to serve, and each format change leaves it one to rebuild.
    ASSERT_NE(instance.OpenEditor(x11.CreateParent({0, 0, 1000, 704})), 0u);
    instance.Start();

    std::atomic<bool> done = false;
    std::jthread formats([&] {
        for (int i = 0; i < 8; ++i)
        {
            // The rate alternates while every third call takes the UI role, so both rates are set
            // from both roles.
            FractavoFormatRecord record{.sampleRate = i % 2 ? 48000.0f : 44100.0f,
                                        .channelLayout = FRACTAVO_LAYOUT_STEREO};
            EXPECT_EQ(
                instance.Call(FRACTAVO_OP_SET_FORMAT, i % 3 ? FRACTAVO_THREAD_AUDIO : FRACTAVO_THREAD_UI, &record),
                FRACTAVO_OK);
            std::this_thread::yield();
        }
        done = true;
    });
    while (!done)
    {
        Perform(instance, {std::vector<float>(256, 0.5f), std::vector<float>(256, 0.5f)}, HeldNote(kEighthRoll, 0, 200),
                128);
        EXPECT_TRUE(instance.LoadState(state));
    }
    formats.join();
    // Serves what the last format change left to do, before the view is asked for.
    instance.Pump();
    FractavoEditorRecord view{.opcode = FRACTAVO_EDITOR_GET_VIEW};
    instance.Call(FRACTAVO_OP_EDITOR, FRACTAVO_THREAD_UI, &view);
    EXPECT_NE(view.view, 0u);
    // Every load brought the same state, so no interleaving may leave another.
    EXPECT_TRUE(instance.SaveState() == saved);
}

// Each test runs in a process of its own, so these are the first instances, which make every object that the
// process shares.
TEST(CoreThreads, InstancesAreMadeSideBySide)
{
    constexpr int kInstances = 16;
    const Host::Core& core = BuiltCore();
    // Builds the loop beforehand, so that the threads do not queue for it after the latch.
    Loop();
    std::latch start(kInstances);
    // Declared after the latch, so the threads are joined before the latch they refer to is
    // destroyed.
    std::array<std::jthread, kInstances> threads;
    for (std::jthread& thread : threads)
    {
        thread = std::jthread([&] {
            start.arrive_and_wait();
            Host::Instance instance(core, {});
            instance.Pump();
            EXPECT_FALSE(Play(instance, kLiftOff)[0].empty());
            const auto saved = instance.SaveState();
            // Returns from this thread's lambda only, and guards the dereference below.
            ASSERT_TRUE(saved);
            EXPECT_TRUE(instance.LoadState(*saved));
            EXPECT_TRUE(instance.SaveState() == saved);
        });
    }
}
