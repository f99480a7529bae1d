#include "DSP/Fractavo/Gesture/Parameters.h"
#include "Support/Common/BuildPaths.h"
#include "Support/Common/HeapCallCounter.h"
#include "Support/Common/Sandbox.h"
#include "Support/Host/Performance.h"
#include "Support/Model/GridBank.h"
#include "Support/X11/X11Rig.h"
#include "cli/AudioFile.h"
#include "demo/DrumLoop.h"
#include "demo/MidiWriter.h"

#include <gtest/gtest.h>
#include <lilv/lilv.h>
#include <lv2/atom/forge.h>
#include <lv2/midi/midi.h>
#include <lv2/state/state.h>
#include <lv2/time/time.h>
#include <lv2/ui/ui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <random>

using namespace Testing;

namespace
{

constexpr uint32_t kBlock = Host::Block::kMaxFrames;

/// Runs a program in the test's home folder, with all that it prints going to the file "log".
int RunProgram(const std::string& command)
{
    return std::system(("cd '" + Sandbox::Home() + "' && " + command + " > log 2>&1").c_str());
}

int RunRender(const std::string& arguments)
{
    return RunProgram("'" + BuildFolder() + "/fractavo-host' render " + arguments);
}

void WriteAudio(const char* name, const Stereo& audio)
{
    Host::AudioWriter writer(Sandbox::PathOf(name), {});
    for (size_t start = 0; start < audio[0].size(); start += kBlock)
    {
        Host::Block block{.frames = static_cast<uint32_t>(std::min<size_t>(kBlock, audio[0].size() - start))};
        for (size_t channel = 0; channel < audio.size(); ++channel)
            std::copy_n(&audio[channel][start], block.frames, block.samples[channel].begin());
        writer.Write(block);
    }
    writer.Commit();
}

Stereo ReadAudio(const char* name)
{
    Stereo audio;
    Host::AudioReader reader(Sandbox::PathOf(name));
    for (Host::Block block; reader.Read(block);)
    {
        for (size_t channel = 0; channel < audio.size(); ++channel)
            std::copy_n(block.samples[channel].begin(), block.frames, std::back_inserter(audio[channel]));
    }
    return audio;
}

/// The least of an LV2 host: it finds the plug-in through liblilv and feeds it blocks.
class Lv2Host
{
public:
    struct Position
    {
        uint32_t frame;
        float tempo;
        float barBeat;
        uint32_t timelineStart = 0; ///< The host's own frame where the audio played starts.
        float bar = 0;
        float beatsPerBar = 0, beatUnit = 0; ///< sent unless 0
        float speed = 1;
    };

    explicit Lv2Host(double sampleRate = kSampleRate)
    {
        const auto node = [](LilvNode* pNode) { return std::shared_ptr<LilvNode>(pNode, lilv_node_free); };
        lilv_world_load_bundle(m_pWorld.get(),
                               node(lilv_new_file_uri(m_pWorld.get(), nullptr, (BundleFolder() + "/").c_str())).get());
        const LilvPlugin* pPlugin =
            lilv_plugins_get_by_uri(lilv_world_get_all_plugins(m_pWorld.get()),
                                    node(lilv_new_uri(m_pWorld.get(), "urn:qvortex:fractavo")).get());

        const LV2_Feature mapFeature{LV2_URID__map, &m_map};
        const LV2_Feature* features[] = {&mapFeature, nullptr};
        m_pInstance.reset(lilv_plugin_instantiate(pPlugin, sampleRate, features), lilv_instance_free);
        lv2_atom_forge_init(&m_forge, &m_map);
    }

    std::string Save()
    {
        std::string chunk;
        const auto store = [](void* pChunk, uint32_t, const void* pValue, size_t size, uint32_t, uint32_t) {
            static_cast<std::string*>(pChunk)->assign(static_cast<const char*>(pValue), size);
            return LV2_STATE_SUCCESS;
        };
        EXPECT_EQ(State().save(m_pInstance->lv2_handle, store, &chunk, 0, nullptr), LV2_STATE_SUCCESS);
        return chunk;
    }

    LV2_State_Status Restore(const std::string& chunk)
    {
        std::pair<const std::string&, LV2_URID> property(chunk, Map(LV2_ATOM__Chunk));
        const auto retrieve = [](void* pProperty, uint32_t, size_t* pSize, uint32_t* pType, uint32_t*) -> const void* {
            const auto& [bytes, type] = *static_cast<decltype(property)*>(pProperty);
            *pSize = bytes.size();
            *pType = type;
            return bytes.data();
        };
        return State().restore(m_pInstance->lv2_handle, retrieve, &property, 0, nullptr);
    }

    /// Each output shares its buffer with the other side's input, which is the hardest way to alias. The blocks are
    /// `block` frames long, from frame `from` of the audio on; the frames before it are left as they are.
    Stereo Play(Stereo audio, std::span<const Position> positions, std::span<const Host::MidiEvent> notes,
                uint32_t block = kBlock, uint32_t from = 0)
    {
        lilv_instance_activate(m_pInstance.get());
        for (uint32_t start = from; start < audio[0].size(); start += block)
        {
            ForgeEvents(start, positions, notes, block);
            void* ports[] = {m_events.data(),  &audio[0][start], &audio[1][start],
                             &audio[1][start], &audio[0][start], PrepareNotify()};
            for (uint32_t port = 0; port < std::size(ports); ++port)
                lilv_instance_connect_port(m_pInstance.get(), port, ports[port]);

            const HeapCallCounter heapCalls;
            lilv_instance_run(m_pInstance.get(), std::min<uint32_t>(block, audio[0].size() - start));
            EXPECT_EQ(heapCalls.Count(), 0u);
        }
        lilv_instance_deactivate(m_pInstance.get());
        return {audio[1], audio[0]};
    }

    /// Opens the editor in a window of the host's, as a host that embeds X11 editors does.
    void OpenEditor(unsigned long parent)
    {
        const auto* pDescriptor =
            reinterpret_cast<const LV2UI_Descriptor* (*)(uint32_t)>(dlsym(m_pLibrary.get(), "lv2ui_descriptor"))(0);
        const LV2_Feature instanceAccess{"http://lv2plug.in/ns/ext/instance-access",
                                         lilv_instance_get_handle(m_pInstance.get())};
        const LV2_Feature parentFeature{LV2_UI__parent, reinterpret_cast<void*>(parent)};
        const LV2_Feature idleFeature{LV2_UI__idleInterface, nullptr};
        const LV2_Feature* features[] = {&instanceAccess, &parentFeature, &idleFeature, nullptr};
        LV2UI_Widget widget = nullptr;
        m_editor = {pDescriptor->instantiate(pDescriptor, "urn:qvortex:fractavo", BundleFolder().c_str(), nullptr,
                                             nullptr, &widget, features),
                    pDescriptor};
        ASSERT_NE(m_editor.handle, nullptr);
        m_pIdle = static_cast<const LV2UI_Idle_Interface*>(pDescriptor->extension_data(LV2_UI__idleInterface));
    }

    void CloseEditor()
    {
        m_editor.pDescriptor->cleanup(m_editor.handle);
        m_editor = {};
    }

    /// One pass of the editor and one block of silence; answers how often the plug-in said that its state changed.
    size_t Idle()
    {
        PumpEditor();
        return RunBlock();
    }

    /// One pass of the editor alone, as while the host runs no audio.
    void PumpEditor()
    {
        if (m_editor.handle)
            m_pIdle->idle(m_editor.handle);
    }

    /// One block of silence with the notes that fall in it, counted from `start`; answers how often the plug-in said
    /// that its state changed.
    size_t RunBlock(uint32_t start = 0, std::span<const Host::MidiEvent> notes = {})
    {
        std::array<float, kBlock> silence{};
        ForgeEvents(start, {}, notes);
        void* ports[] = {m_events.data(), silence.data(), silence.data(),
                         silence.data(),  silence.data(), PrepareNotify()};
        for (uint32_t port = 0; port < std::size(ports); ++port)
            lilv_instance_connect_port(m_pInstance.get(), port, ports[port]);
        {
            const HeapCallCounter heapCalls;
            lilv_instance_run(m_pInstance.get(), kBlock);
            EXPECT_EQ(heapCalls.Count(), 0u);
        }

        size_t changes = 0;
        LV2_ATOM_SEQUENCE_FOREACH(reinterpret_cast<const LV2_Atom_Sequence*>(m_notify.data()), pEvent)
        {
            const auto& object = reinterpret_cast<const LV2_Atom_Object&>(pEvent->body);
            changes += pEvent->body.type == Map(LV2_ATOM__Object) && object.body.otype == Map(LV2_STATE__StateChanged);
        }
        return changes;
    }

    /// What a block leaves in a notify port of this much room.
    LV2_Atom NotifyAfterABlockWithRoom(uint32_t room)
    {
        m_notifyRoom = room;
        RunBlock();
        m_notifyRoom = sizeof m_notify - sizeof(LV2_Atom);
        return *reinterpret_cast<const LV2_Atom*>(m_notify.data());
    }

private:
    /// An output sequence is handed over as a chunk whose size is the room in it.
    void* PrepareNotify()
    {
        auto* pAtom = reinterpret_cast<LV2_Atom*>(m_notify.data());
        *pAtom = {.size = m_notifyRoom, .type = Map(LV2_ATOM__Chunk)};
        return pAtom;
    }

    LV2_URID Map(const char* uri)
    {
        if (std::ranges::count(m_uris, uri) == 0)
            m_uris.emplace_back(uri);
        return static_cast<LV2_URID>(std::ranges::find(m_uris, uri) - m_uris.begin() + 1);
    }

    const LV2_State_Interface& State()
    {
        return *static_cast<const LV2_State_Interface*>(
            lilv_instance_get_extension_data(m_pInstance.get(), LV2_STATE__interface));
    }

    void ForgeEvents(uint32_t start, std::span<const Position> positions, std::span<const Host::MidiEvent> notes,
                     uint32_t block = kBlock)
    {
        LV2_Atom_Forge_Frame sequence, object;
        lv2_atom_forge_set_buffer(&m_forge, reinterpret_cast<uint8_t*>(m_events.data()), sizeof m_events);
        lv2_atom_forge_sequence_head(&m_forge, &sequence, 0);
        for (const Position& position : positions)
        {
            if (position.frame - start >= block)
                continue;
            lv2_atom_forge_frame_time(&m_forge, position.frame - start);
            lv2_atom_forge_object(&m_forge, &object, 0, Map(LV2_TIME__Position));
            const std::pair<const char*, float> values[] = {{LV2_TIME__speed, position.speed},
                                                            {LV2_TIME__bar, position.bar},
                                                            {LV2_TIME__barBeat, position.barBeat},
                                                            {LV2_TIME__beatsPerMinute, position.tempo},
                                                            {LV2_TIME__frame, position.frame + position.timelineStart},
                                                            {LV2_TIME__beatsPerBar, position.beatsPerBar},
                                                            {LV2_TIME__beatUnit, position.beatUnit}};
            for (const auto& [key, value] : values)
            {
                if (value == 0 &&
                    (std::string_view(key) == LV2_TIME__beatsPerBar || std::string_view(key) == LV2_TIME__beatUnit))
                    continue;
                lv2_atom_forge_key(&m_forge, Map(key));
                lv2_atom_forge_float(&m_forge, value);
            }
            lv2_atom_forge_pop(&m_forge, &object);
        }
        for (const Host::MidiEvent& note : notes)
        {
            if (note.offset - start >= block)
                continue;
            const uint8_t message[] = {note.status, note.data1, note.data2};
            lv2_atom_forge_frame_time(&m_forge, note.offset - start);
            lv2_atom_forge_atom(&m_forge, sizeof message, Map(LV2_MIDI__MidiEvent));
            lv2_atom_forge_write(&m_forge, message, sizeof message);
        }
        lv2_atom_forge_pop(&m_forge, &sequence);
    }

    std::vector<std::string> m_uris;
    LV2_URID_Map m_map{this, [](void* pThis, const char* uri) { return static_cast<Lv2Host*>(pThis)->Map(uri); }};
    LV2_Atom_Forge m_forge{};
    std::array<uint64_t, 128> m_events{};
    std::array<uint64_t, 16> m_notify{};
    uint32_t m_notifyRoom = sizeof m_notify - sizeof(LV2_Atom);
    std::shared_ptr<LilvWorld> m_pWorld{lilv_world_new(), lilv_world_free};
    std::shared_ptr<LilvInstance> m_pInstance;
    std::shared_ptr<void> m_pLibrary{dlopen((BundleFolder() + "/fractavo-lv2.so").c_str(), RTLD_NOW), dlclose};
    struct
    {
        LV2UI_Handle handle = nullptr;
        const LV2UI_Descriptor* pDescriptor = nullptr;
    } m_editor;
    const LV2UI_Idle_Interface* m_pIdle = nullptr;
};

} // namespace

TEST(Lv2, TheBundleIsValid)
{
    RunProgram("lv2_validate '" + BundleFolder() + "'/*.ttl");
    EXPECT_NE(ReadFile(Sandbox::PathOf("log")).find("Found 0 errors"), std::string::npos)
        << ReadFile(Sandbox::PathOf("log"));
}

TEST(Lv2, TheDescriptionDeclaresTheCoresVersionAsARelease)
{
    const std::shared_ptr<LilvWorld> world(lilv_world_new(), lilv_world_free);
    const auto node = [](LilvNode* pNode) { return std::shared_ptr<LilvNode>(pNode, lilv_node_free); };
    lilv_world_load_bundle(world.get(),
                           node(lilv_new_file_uri(world.get(), nullptr, (BundleFolder() + "/").c_str())).get());
    const LilvPlugin* pPlugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world.get()),
                                                        node(lilv_new_uri(world.get(), "urn:qvortex:fractavo")).get());
    ASSERT_NE(pPlugin, nullptr);
    const auto version = [&](const char* predicate) {
        const std::shared_ptr<LilvNodes> values(
            lilv_plugin_get_value(pPlugin, node(lilv_new_uri(world.get(), predicate)).get()), lilv_nodes_free);
        const LilvNode* pValue = values ? lilv_nodes_get_first(values.get()) : nullptr;
        return pValue && lilv_node_is_int(pValue) ? lilv_node_as_int(pValue) : -1;
    };

    // LV2 takes an odd or zero minor version, and an odd micro version, for a development version.
    const int minor = version(LV2_CORE__minorVersion);
    const int micro = version(LV2_CORE__microVersion);
    EXPECT_EQ(minor, static_cast<int>(BuiltCore().Describe().versionNumber));
    EXPECT_TRUE(minor > 0 && minor % 2 == 0) << minor;
    EXPECT_TRUE(micro >= 0 && micro % 2 == 0) << micro;
}

TEST(Lv2, PlaysARestoredStateExactlyAsTheCommandLineHostDoes)
{
    constexpr uint8_t kTransposedLiftOff = 48;
    Host::Instance source(BuiltCore(), {});
    ASSERT_TRUE(source.LoadState(TransposedState(source)));
    const std::vector<uint8_t> bytes = source.SaveState().value();
    const std::string state(bytes.begin(), bytes.end());
    const Stereo loop = Demo::MakeDrumLoop(kSampleRate, 120, 1);

    WriteAudio("in.wav", loop);
    WriteFile(Sandbox::PathOf("state"), state);
    WriteFile(Sandbox::PathOf("notes.mid"), Demo::MakeMidiFile({{{kTransposedLiftOff, 1.25, 2}}}));
    ASSERT_EQ(RunRender("in.wav --midi notes.mid --state state -o out.wav"), 0) << ReadFile(Sandbox::PathOf("log"));

    Lv2Host host;
    EXPECT_NE(host.Restore("damaged"), LV2_STATE_SUCCESS);
    ASSERT_EQ(host.Restore(state), LV2_STATE_SUCCESS);
    const Stereo played = host.Play(loop, {{{0, 120, 0}}}, HeldNote(kTransposedLiftOff, 30000, 78000));
    EXPECT_TRUE(played != loop);
    EXPECT_TRUE(played == ReadAudio("out.wav"));
    EXPECT_TRUE(host.Save() == state);
}

TEST(Lv2, TheGridFollowsTheBeatThroughATempoChangeInTheMiddleOfABlock)
{
    // One beat at 120 BPM, then 90: the next eighth is 16000 frames long.
    constexpr uint8_t kEighthRoll = 48;
    const Lv2Host::Position positions[] = {{0, 120, 0}, {kBeat, 90, 1}};
    const Stereo dc = {std::vector<float>(64000, 0.5f), std::vector<float>(64000, 0.5f)};
    const Stereo played = Lv2Host().Play(dc, positions, HeldNote(kEighthRoll, kBeat + 1000, 63000));

    const auto firstChange = std::ranges::find_if(played[0], [](float sample) { return sample != 0.5f; });
    EXPECT_NEAR(firstChange - played[0].begin(), kBeat + 16000, 1);
}

/// Nine notes, each an eighth long on an eighth line, for a roll that starts at `timelineStart`.
std::vector<Host::MidiEvent> NotesOnEighthLines(uint8_t note, uint32_t timelineStart)
{
    constexpr uint32_t kEighth = kBeat / 2;
    std::vector<Host::MidiEvent> notes;
    for (uint32_t line = 4; line < 4 + 9 * 3; line += 3)
        std::ranges::copy(HeldNote(note, line * kEighth - timelineStart, (line + 1) * kEighth - timelineStart),
                          std::back_inserter(notes));
    return notes;
}

TEST(Lv2, NotesOnTheGridStartOnTheirLinesWhenTheHostRoundsTheBeatToTicks)
{
    // Such a host sends a position with every block, its beat rounded to 1/1920, up to 6 frames off the block's start.
    // A roll that starts between two ticks begins with a rounded beat, up (12345) or down (12340).
    constexpr uint8_t kEighthRoll = 48;
    constexpr double kTicksPerBeat = 1920;
    const Stereo dc = {std::vector<float>(kBeat * 16, 0.5f), std::vector<float>(kBeat * 16, 0.5f)};
    for (const uint32_t timelineStart : {0u, 12345u, 12340u})
    {
        SCOPED_TRACE("a roll from frame " + std::to_string(timelineStart));
        const auto beatAt = [&](uint32_t frame) { return (frame + timelineStart) / double(kBeat); };
        std::vector<Lv2Host::Position> rounded;
        for (uint32_t frame = 0; frame < dc[0].size(); frame += kBlock)
            rounded.push_back({frame, 120,
                               static_cast<float>(std::round(beatAt(frame) * kTicksPerBeat) / kTicksPerBeat),
                               timelineStart});

        const auto notes = NotesOnEighthLines(kEighthRoll, timelineStart);
        const Stereo exact = Lv2Host().Play(dc, {{{0, 120, static_cast<float>(beatAt(0)), timelineStart}}}, notes);
        EXPECT_TRUE(exact != dc);
        EXPECT_TRUE(Lv2Host().Play(dc, rounded, notes) == exact);
    }
}

TEST(Lv2, NotesOnTheGridStartOnTheirLinesWhenTheHostCutsTheBeatDownToCoarseTicks)
{
    // Such a host counts 384 ticks to the quarter and sends with every block its exact frame and a beat cut down to
    // the tick before it: up to a tick, 62 frames at 120 BPM, behind the frame's.
    constexpr uint8_t kEighthRoll = 48;
    constexpr double kTicksPerQuarter = 384, kBeatsPerBar = 4;
    const Stereo dc = {std::vector<float>(kBeat * 16, 0.5f), std::vector<float>(kBeat * 16, 0.5f)};
    for (const auto& [tempo, timelineStart] : {std::pair{120.0, 0u}, {120.0, 12345u}, {93.0, 0u}})
    {
        SCOPED_TRACE("at " + std::to_string(tempo) + " BPM, a roll from frame " + std::to_string(timelineStart));
        const double framesPerQuarter = kBeat * 120.0 / tempo;
        const auto positionAt = [&](uint32_t frame, double quarters) {
            const double bar = std::floor(quarters / kBeatsPerBar);
            return Lv2Host::Position{.frame = frame,
                                     .tempo = static_cast<float>(tempo),
                                     .barBeat = static_cast<float>(quarters - bar * kBeatsPerBar),
                                     .timelineStart = timelineStart,
                                     .bar = static_cast<float>(bar),
                                     .beatsPerBar = kBeatsPerBar,
                                     .beatUnit = 4};
        };
        const auto exactQuarters = [&](uint32_t frame) { return (frame + timelineStart) / framesPerQuarter; };
        std::vector<Lv2Host::Position> cut;
        for (uint32_t frame = 0; frame < dc[0].size(); frame += kBlock)
            cut.push_back(positionAt(frame, std::floor(exactQuarters(frame) * kTicksPerQuarter) / kTicksPerQuarter));

        std::vector<Host::MidiEvent> notes;
        for (double quarter = 2; quarter < 15; quarter += 1.5)
        {
            const auto line = static_cast<uint32_t>(std::ceil(quarter * framesPerQuarter)) - timelineStart;
            std::ranges::copy(HeldNote(kEighthRoll, line, line + 4000), std::back_inserter(notes));
        }
        const Stereo played = Lv2Host().Play(dc, {{positionAt(0, exactQuarters(0))}}, notes);
        EXPECT_TRUE(played != dc);
        EXPECT_TRUE(Lv2Host().Play(dc, cut, notes) == played);
    }
}

TEST(Lv2, NotesOnTheGridStartOnTheirLinesWhenTheHostCutsTheBeatDownToCoarseTicksInMetresOfEighths)
{
    // As above, 384 ticks to the quarter, in metres whose beat is an eighth, counted either way: as the LV2 time
    // vocabulary counts it (the part of a beat in beats, the tempo in eighths), or as Ardour does (the part of a beat
    // in quarters, the tempo in a note value of its own). Each note starts on the frame after its line, as where the
    // host sends its beat exactly; a roll from elsewhere than the song's start plays as such a host's.
    constexpr uint8_t kEighthRoll = 48;
    constexpr double kTicksPerQuarter = 384;
    constexpr struct
    {
        double beats;
        bool partInQuarters;
        double tempoUnit;
    } kMetres[] = {{7, false, 8}, {6, false, 8}, {12, true, 8}, {7, true, 4}, {9, true, 8}};
    for (const auto& [beats, partInQuarters, tempoUnit] : kMetres)
        for (const auto& [tempo, timelineStart] : {std::pair{120.0, 0u}, {120.0, 12345u}, {93.0, 0u}, {93.0, 12345u}})
        {
            SCOPED_TRACE(std::to_string(static_cast<int>(beats)) + "/8, the part of a beat in " +
                         (partInQuarters ? "quarters" : "beats") + ", the tempo in 1/" +
                         std::to_string(static_cast<int>(tempoUnit)) + " notes, " + std::to_string(tempo) +
                         " quarters a minute, a roll from frame " + std::to_string(timelineStart));
            const double framesPerQuarter = kBeat * 120.0 / tempo, barQuarters = beats / 2;
            const auto positionAt = [&](uint32_t frame, double quarters) {
                const double bar = std::floor(quarters / barQuarters), inBar = quarters - bar * barQuarters;
                const double whole = std::floor(inBar * 2), part = inBar - whole / 2;
                return Lv2Host::Position{.frame = frame,
                                         .tempo = static_cast<float>(tempo * tempoUnit / 4),
                                         .barBeat = static_cast<float>(whole + (partInQuarters ? part : part * 2)),
                                         .timelineStart = timelineStart,
                                         .bar = static_cast<float>(bar),
                                         .beatsPerBar = static_cast<float>(beats),
                                         .beatUnit = 8};
            };
            const auto length = static_cast<uint32_t>(16 * framesPerQuarter);
            const Stereo dc = {std::vector<float>(length, 0.5f), std::vector<float>(length, 0.5f)};
            const auto exactQuarters = [&](uint32_t frame) { return (frame + timelineStart) / framesPerQuarter; };
            std::vector<Lv2Host::Position> cut, exact;
            for (uint32_t frame = 0; frame < length; frame += kBlock)
            {
                cut.push_back(
                    positionAt(frame, std::floor(exactQuarters(frame) * kTicksPerQuarter) / kTicksPerQuarter));
                exact.push_back(positionAt(frame, exactQuarters(frame)));
            }
            std::vector<Host::MidiEvent> notes;
            for (double quarter = 2; quarter < 15; quarter += 1.5)
            {
                const auto line = static_cast<uint32_t>(std::ceil(quarter * framesPerQuarter)) - timelineStart;
                std::ranges::copy(HeldNote(kEighthRoll, line, line + 4000), std::back_inserter(notes));
            }
            const Stereo played = Lv2Host().Play(dc, cut, notes);
            for (const Host::MidiEvent& note : notes)
            {
                if (note.status != 0x90)
                    continue;
                const auto changed = std::find_if(played[0].begin() + note.offset, played[0].end(),
                                                  [](float sample) { return sample != 0.5f; });
                EXPECT_EQ(changed - played[0].begin(), note.offset + 1) << "the note on the line at " << note.offset;
            }
            // From the song's start, the exact beats tell the two ways of counting apart later than the cut ones, in
            // the first part of the first beat, where the same fields stand for both.
            if (timelineStart > 0)
            {
                EXPECT_TRUE(played == Lv2Host().Play(dc, exact, notes));
            }
        }
}

TEST(Lv2, AfterATempoChangeTheGridIsAsExactAsBefore)
{
    // The tempo changes on a beat in the middle of a block; the host's beat is rounded to ticks, as above, and every
    // position after the change lies a fraction of a sample off its frames.
    constexpr uint8_t kEighthRoll = 48;
    constexpr double kTicksPerBeat = 1920;
    constexpr double kChangeBeat = 12;
    const Stereo dc = {std::vector<float>(kBeat * 24, 0.5f), std::vector<float>(kBeat * 24, 0.5f)};
    for (const float tempo : {93.0f, 146.0f, 174.0f})
    {
        SCOPED_TRACE("from 120 to " + std::to_string(tempo) + " BPM");
        const double changeFrame = kChangeBeat * kBeat, framesPerBeat = kBeat * 120.0 / tempo;
        std::vector<Host::MidiEvent> notes;
        for (double beat = kChangeBeat + 0.5; beat < kChangeBeat + 8; beat += 1.5)
        {
            const auto line = static_cast<uint32_t>(std::ceil(changeFrame + (beat - kChangeBeat) * framesPerBeat));
            std::ranges::copy(HeldNote(kEighthRoll, line, line + 4000), std::back_inserter(notes));
        }
        std::vector<Lv2Host::Position> rounded;
        for (uint32_t frame = 0; frame < dc[0].size(); frame += kBlock)
        {
            const double beat =
                frame < changeFrame ? frame / double(kBeat) : kChangeBeat + (frame - changeFrame) / framesPerBeat;
            rounded.push_back({frame, frame < changeFrame ? 120.0f : tempo,
                               static_cast<float>(std::round(beat * kTicksPerBeat) / kTicksPerBeat)});
        }
        const Lv2Host::Position exact[] = {{0, 120, 0}, {static_cast<uint32_t>(changeFrame), tempo, kChangeBeat}};
        const Stereo played = Lv2Host().Play(dc, exact, notes);
        EXPECT_TRUE(played != dc);
        EXPECT_TRUE(Lv2Host().Play(dc, rounded, notes) == played);
    }
}

TEST(Lv2, AfterATempoChangeLongIntoTheRollTheGridIsAsExactAsBefore)
{
    // This host sends a position only where the roll starts and where the tempo changed: at the start of the first
    // block after the change, which came on a beat inside the block before, many beats into the roll. Its beat is
    // rounded to ticks, 1920 to the beat. It plays as a host that told the change exactly where it came.
    constexpr uint8_t kEighthRoll = 48;
    constexpr double kTicksPerBeat = 1920;
    Stereo ramp;
    for (std::vector<float>& channel : ramp)
    {
        channel.resize(kBeat * 44);
        for (uint32_t frame = 0; frame < channel.size(); ++frame)
            channel[frame] = Ramp(frame);
    }
    for (const double changeBeat : {12.0, 33.0})
        for (const float tempo : {93.0f, 174.0f})
        {
            SCOPED_TRACE("from 120 to " + std::to_string(tempo) + " BPM on beat " + std::to_string(changeBeat));
            const double changeFrame = changeBeat * kBeat, framesPerBeat = kBeat * 120.0 / tempo;
            std::vector<Host::MidiEvent> notes;
            for (double beat = changeBeat + 0.5; beat < changeBeat + 8; beat += 1.5)
            {
                const auto line = static_cast<uint32_t>(std::ceil(changeFrame + (beat - changeBeat) * framesPerBeat));
                std::ranges::copy(HeldNote(kEighthRoll, line, line + 4000), std::back_inserter(notes));
            }
            const auto positionAt = [&](uint32_t frame, float tempo, double beat) {
                const double bar = std::floor(beat / 4);
                return Lv2Host::Position{.frame = frame,
                                         .tempo = tempo,
                                         .barBeat = static_cast<float>(beat - 4 * bar),
                                         .bar = static_cast<float>(bar),
                                         .beatsPerBar = 4,
                                         .beatUnit = 4};
            };
            const auto told = static_cast<uint32_t>(std::ceil(changeFrame / kBlock) * kBlock);
            const double toldBeat = changeBeat + (told - changeFrame) / framesPerBeat;
            const Lv2Host::Position exact[] = {positionAt(0, 120, 0),
                                               positionAt(static_cast<uint32_t>(changeFrame), tempo, changeBeat)};
            const Lv2Host::Position rounded[] = {
                positionAt(0, 120, 0), positionAt(told, tempo, std::round(toldBeat * kTicksPerBeat) / kTicksPerBeat)};
            const Stereo played = Lv2Host().Play(ramp, exact, notes);
            EXPECT_TRUE(played != ramp);
            EXPECT_TRUE(Lv2Host().Play(ramp, rounded, notes) == played);
        }
}

TEST(Lv2, AHostWhoseFramesCountFromElsewhereRollsOnWithoutAClick)
{
    // Its frames say nothing of the beat, which it rounds to 1/1920 as above: the roll must not be moved by the
    // fractions of a sample that the estimate of their offset narrows by.
    constexpr uint8_t kEighthRoll = 48;
    constexpr double kTicksPerBeat = 1920;
    const Stereo dc = {std::vector<float>(kBeat * 16, 0.5f), std::vector<float>(kBeat * 16, 0.5f)};
    const auto notes = NotesOnEighthLines(kEighthRoll, 0);
    const Stereo exact = Lv2Host().Play(dc, {{{0, 120, 0.0f}}}, notes);
    for (const uint32_t frameOffset : {30u, 1000u, 1000000u})
    {
        SCOPED_TRACE("frames counted from " + std::to_string(frameOffset) + " before the music");
        std::vector<Lv2Host::Position> rounded;
        for (uint32_t frame = 0; frame < dc[0].size(); frame += kBlock)
            rounded.push_back({frame, 120,
                               static_cast<float>(std::round(frame / double(kBeat) * kTicksPerBeat) / kTicksPerBeat),
                               frameOffset});
        EXPECT_TRUE(Lv2Host().Play(dc, rounded, notes) == exact);
    }
}

TEST(Lv2, NotesOnTheGridStartOnTheirLinesInMetresWhoseBeatIsNotAQuarter)
{
    // Such a host counts the part of a beat that has gone by in ticks of a quarter note, 1920 to the quarter, and its
    // tempo in a note value of its own: a quarter or, here, an eighth.
    constexpr uint8_t kEighthRoll = 48;
    constexpr double kTicksPerQuarter = 1920;
    const Stereo dc = {std::vector<float>(kBeat * 16, 0.5f), std::vector<float>(kBeat * 16, 0.5f)};
    const auto notes = NotesOnEighthLines(kEighthRoll, 0);
    const Stereo exact = Lv2Host().Play(dc, {{{0, 120, 0.0f}}}, notes);
    for (const auto& [beatsPerBar, beatUnit, tempoUnit] : {std::tuple{7, 8, 4}, {7, 8, 8}, {6, 8, 4}, {12, 8, 8}})
    {
        SCOPED_TRACE(std::to_string(beatsPerBar) + "/" + std::to_string(beatUnit) +
                     " at 120 quarters a minute, told in 1/" + std::to_string(tempoUnit) + " notes");
        const double beatFrames = kBeat * 4.0 / beatUnit, barFrames = beatFrames * beatsPerBar;
        std::vector<Lv2Host::Position> rounded;
        for (uint32_t frame = 0; frame < dc[0].size(); frame += kBlock)
        {
            const double bar = std::floor(frame / barFrames), beat = std::floor((frame - bar * barFrames) / beatFrames);
            const double ticks = std::round((frame - bar * barFrames - beat * beatFrames) / kBeat * kTicksPerQuarter);
            rounded.push_back({.frame = frame,
                               .tempo = 120.0f * tempoUnit / 4,
                               .barBeat = static_cast<float>(beat + ticks / kTicksPerQuarter),
                               .bar = static_cast<float>(bar),
                               .beatsPerBar = static_cast<float>(beatsPerBar),
                               .beatUnit = static_cast<float>(beatUnit)});
        }
        EXPECT_TRUE(Lv2Host().Play(dc, rounded, notes) == exact);
    }
}

namespace
{

/// How a host counts the beat in its positions.
enum class BeatCount
{
    /// As the LV2 time vocabulary has it: the part of a beat gone by is a fraction of the metre's beat, and the tempo
    /// counts the metre's beats.
    InTheMetresBeats,
    /// As Ardour does: the part of a beat gone by is counted in quarter notes, 1920 ticks to the quarter, and the
    /// tempo in a note value of the session's own, which the host does not send.
    PartInQuarters,
};

struct Metre
{
    uint32_t beats, unit;

    double Quarters() const { return beats * 4.0 / unit; }
    std::string Name() const { return std::to_string(beats) + "/" + std::to_string(unit); }
};

/// How a host cuts its beat down to its ticks before it sends it.
struct Ticks
{
    double perQuarter;
    bool cut; ///< down to the tick before the beat, rather than to the nearest

    double Of(double quarters) const
    {
        return (cut ? std::floor(quarters * perQuarter) : std::round(quarters * perQuarter)) / perQuarter;
    }
};

/// A session whose metre may change at the start of a bar, as a host that sends a position with every block tells it.
struct Timeline
{
    double sampleRate;
    BeatCount count;
    uint32_t tempoUnit; ///< the note value that the tempo counts, where the host chooses it
    Metre metre;
    uint32_t changeBar = 0; ///< the bar from which `later` holds, if above 0
    Metre later = metre;
    double tempo = 120.0; ///< in quarter notes a minute
    Ticks ticks = {1920.0, false};
    double tempoChange = 0.0; ///< the quarter from which `laterTempo` holds, if above 0
    double laterTempo = tempo;

    double FramesPerQuarter() const { return sampleRate * 60.0 / tempo; }
    double TempoAt(double frame) const { return tempoChange > 0 && frame >= FrameOf(tempoChange) ? laterTempo : tempo; }
    double FrameOf(double quarters) const
    {
        if (tempoChange <= 0 || quarters <= tempoChange)
            return quarters * FramesPerQuarter();
        return tempoChange * FramesPerQuarter() + (quarters - tempoChange) * sampleRate * 60.0 / laterTempo;
    }
    double QuartersAt(double frame) const
    {
        const double changeFrame = FrameOf(tempoChange);
        if (tempoChange <= 0 || frame <= changeFrame)
            return frame / FramesPerQuarter();
        return tempoChange + (frame - changeFrame) * laterTempo / (sampleRate * 60.0);
    }
    const Metre& MetreOfBar(uint32_t bar) const { return changeBar > 0 && bar >= changeBar ? later : metre; }

    /// The lines of a grid `spacing` quarters apart, counted from each bar line, before `end` quarters; in frames.
    std::vector<double> Lines(double spacing, double end) const
    {
        std::vector<double> lines;
        double barStart = 0.0;
        for (uint32_t bar = 0; barStart < end; barStart += MetreOfBar(bar++).Quarters())
        {
            for (double line = 0.0; line < MetreOfBar(bar).Quarters() - 1e-9; line += spacing)
                lines.push_back(FrameOf(barStart + line));
        }
        return lines;
    }

    /// What the host sends at `frame`: its beat is cut to a tick.
    Lv2Host::Position At(uint32_t frame) const
    {
        const double quarters = ticks.Of(QuartersAt(frame));
        uint32_t bar = 0;
        double barStart = 0.0;
        for (; barStart + MetreOfBar(bar).Quarters() <= quarters; ++bar)
            barStart += MetreOfBar(bar).Quarters();
        const Metre& current = MetreOfBar(bar);
        const double beat = 4.0 / current.unit, inBar = quarters - barStart;
        const double wholeBeats = std::floor(inBar / beat), part = inBar - wholeBeats * beat;
        double barBeat = wholeBeats + (count == BeatCount::PartInQuarters ? part : part / beat);
        // Counted in quarters, the part of a beat longer than a quarter runs on into the next bar before its line.
        if (barBeat >= current.beats)
        {
            barBeat -= current.beats;
            ++bar;
        }
        const uint32_t tempoUnit = count == BeatCount::PartInQuarters ? this->tempoUnit : current.unit;
        return {.frame = frame,
                .tempo = static_cast<float>(TempoAt(frame) * tempoUnit / 4.0),
                .barBeat = static_cast<float>(barBeat),
                .bar = static_cast<float>(bar),
                .beatsPerBar = static_cast<float>(current.beats),
                .beatUnit = static_cast<float>(current.unit)};
    }

    std::string Describe() const
    {
        return std::to_string(static_cast<int>(sampleRate)) + " Hz, " + std::to_string(tempo) + " quarters a minute, " +
               metre.Name() +
               (changeBar > 0 ? " then from bar " + std::to_string(changeBar + 1) + " " + later.Name() : "") +
               (count == BeatCount::PartInQuarters
                    ? ", the part of a beat in quarters and the tempo in 1/" + std::to_string(tempoUnit) + " notes"
                    : ", the part of a beat in the metre's beats, as is the tempo") +
               ", the beat " + (ticks.cut ? "cut down" : "rounded") + " to 1/" +
               std::to_string(static_cast<int>(ticks.perQuarter)) + " quarters" +
               (tempoChange > 0 ? ", from quarter " + std::to_string(tempoChange) + " " + std::to_string(laterTempo) +
                                      " quarters a minute"
                                : "");
    }
};

uint32_t Seed()
{
    if (const char* seed = std::getenv("FRACTAVO_SEED"))
        return static_cast<uint32_t>(std::strtoul(seed, nullptr, 10));
    return std::random_device()();
}

/// The grid bank, one gesture for each grid, as the plug-in's state.
const std::string& GridBankPluginState()
{
    static const std::string state = [] {
        Host::Instance source(BuiltCore(), {});
        EXPECT_TRUE(LoadModelState(source, GridBankState()));
        const std::vector<uint8_t> bytes = source.SaveState().value();
        return std::string(bytes.begin(), bytes.end());
    }();
    return state;
}

/// How a host rolls a session.
struct Roll
{
    uint32_t block;
    uint32_t rollFrom;         ///< the frame from which it plays, a position with every block
    uint32_t playedBefore = 0; ///< if above 0, the host played the session from its start to here before, and stopped
};

/// Plays `events` as `timeline`'s host rolls, over a ramp, through the grid bank, and expects each note (at frame
/// `notes[i]`) to begin within a frame of its line, `lines[played[i]]`.
void ExpectNotesOnTheirLines(const Timeline& timeline, Roll roll, std::span<const double> lines,
                             std::span<const size_t> played, std::span<const uint32_t> notes,
                             std::span<const Host::MidiEvent> events)
{
    const auto length = static_cast<uint32_t>(lines.back()) + 1;
    std::vector<Lv2Host::Position> positions;
    for (uint32_t frame = roll.rollFrom; frame < length; frame += roll.block)
        positions.push_back(timeline.At(frame));
    Stereo audio;
    for (std::vector<float>& channel : audio)
    {
        channel.resize(length);
        for (uint32_t frame = 0; frame < length; ++frame)
            channel[frame] = Ramp(frame);
    }

    Lv2Host host(timeline.sampleRate);
    ASSERT_EQ(host.Restore(GridBankPluginState()), LV2_STATE_SUCCESS);
    if (roll.playedBefore > 0)
    {
        std::vector<Lv2Host::Position> before;
        for (uint32_t frame = 0; frame < roll.playedBefore; frame += roll.block)
            before.push_back(timeline.At(frame));
        before.push_back(timeline.At(roll.playedBefore));
        before.back().speed = 0;
        Stereo played = audio;
        for (std::vector<float>& channel : played)
            channel.resize(roll.playedBefore + 1);
        host.Play(played, before, {}, roll.block);
    }
    const Stereo output = host.Play(audio, positions, events, roll.block, roll.rollFrom);
    for (size_t index = 0; index < notes.size(); ++index)
    {
        const double line = lines[played[index]], began = Began(output[0], notes[index]);
        EXPECT_LT(std::abs(began - line), 1.0) << "the note at " << notes[index] << " on the line at " << line
                                               << " began " << began - line << " frames after it";
    }
}

} // namespace

TEST(Lv2, NotesOnTheGridStartOnTheirLinesHoweverTheHostCountsTheBeatInEveryMetre)
{
    namespace Grid = DSP::Fractavo::Grid;
    // Each host sends a position with every block, as Ardour and MusE do, its beat rounded to 1/1920 quarters or cut
    // down to 1/384. Each session plays eighth or sixteenth lines from the first bar on, and past a change of metre
    // where there is one; the notes lie on either of the two frames nearest to their lines, and the roll starts at the
    // song's start or anywhere up to the session's middle. Those, the tempo and the ticks are drawn: FRACTAVO_SEED
    // plays a seed that failed again.
    const uint32_t seed = Seed();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (FRACTAVO_SEED=" + std::to_string(seed) + " plays it again)");
    std::mt19937 random(seed);
    constexpr Metre kMetres[] = {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 8}, {7, 8}, {9, 8}, {12, 8}, {2, 2}};
    constexpr struct
    {
        Metre metre;
        uint32_t bar;
        Metre later;
    } kChanges[] = {{{3, 4}, 1, {6, 8}}, {{12, 8}, 1, {5, 4}}, {{5, 4}, 1, {9, 8}}, {{6, 8}, 1, {5, 4}},
                    {{7, 8}, 2, {3, 4}}, {{4, 4}, 1, {7, 8}},  {{9, 8}, 2, {2, 4}}, {{3, 4}, 1, {2, 2}}};
    std::vector<Timeline> timelines;
    for (const BeatCount count : {BeatCount::PartInQuarters, BeatCount::InTheMetresBeats})
        for (const double rate : {44100.0, 48000.0})
            for (const uint32_t tempoUnit : {4u, 8u})
            {
                for (const Metre& metre : kMetres)
                    timelines.push_back({rate, count, tempoUnit, metre});
                for (const auto& [metre, bar, later] : kChanges)
                    timelines.push_back({rate, count, tempoUnit, metre, bar, later});
            }

    for (const Timeline& told : timelines)
    {
        // The vocabulary's host tells the tempo in the metre's beats alone.
        if (told.count == BeatCount::InTheMetresBeats && told.tempoUnit != 4)
            continue;
        for (const uint32_t block : {256u, 1024u})
        {
            Timeline timeline = told;
            // Hosts send the tempo in single precision.
            timeline.tempo = static_cast<float>(std::uniform_real_distribution<double>(60.0, 180.0)(random));
            timeline.ticks = random() % 2 ? Ticks{1920.0, false} : Ticks{384.0, true};
            constexpr std::pair<uint32_t, double> kGrids[] = {
                {Grid::Eighth, 0.5}, {Grid::Sixteenth, 0.25}, {Grid::ThirtySecond, 0.125}};
            const auto [grid, spacing] = kGrids[random() % std::size(kGrids)];
            const double end = timeline.changeBar > 0
                                   ? timeline.changeBar * timeline.metre.Quarters() + 1.5 * timeline.later.Quarters()
                                   : 2.0 * timeline.metre.Quarters();
            const std::vector<double> lines = timeline.Lines(spacing, end);
            const auto key = static_cast<uint8_t>(kGridBankFirstNote + grid);
            std::vector<size_t> played;
            std::vector<uint32_t> notes;
            std::vector<Host::MidiEvent> events;
            // Where the metre's beat is not a quarter, a host of either kind sends the same positions for different
            // music in the song's first beat, or its first bar where the beat is longer: there Ardour's way is taken.
            const double beat = 4.0 / timeline.metre.unit;
            const double alike = timeline.count == BeatCount::PartInQuarters || beat == 1.0 ? 0.0
                                 : beat < 1.0                                               ? beat
                                                                                            : timeline.metre.Quarters();
            // The roll starts at the song's start, anywhere up to the middle, or a few frames past one of the first
            // metre's beats, where the part of a beat that the host sends is small whichever way it counts it.
            size_t first = 2;
            while (lines[first] < alike * timeline.FramesPerQuarter())
                ++first;
            const auto middle = static_cast<uint32_t>(lines[lines.size() / 2]);
            const double beatFrames = 4.0 / timeline.metre.unit * timeline.FramesPerQuarter();
            uint32_t rollFrom = 0;
            const auto start = random() % 3;
            if (start == 1)
                rollFrom = std::uniform_int_distribution<uint32_t>(0, middle)(random);
            else if (start == 2)
                rollFrom = static_cast<uint32_t>(std::ceil(std::floor(middle / beatFrames) * beatFrames)) +
                           static_cast<uint32_t>(random() % 100);
            while (lines[first] < rollFrom + 2)
                ++first;
            // The two kinds of host also send the same positions for different music in the rest of a bar that a roll
            // starts in past its first beat, after a change to a metre whose beat is longer than a quarter: the bars
            // before, which the roll did not play, may have lasted as long as either way of counting needs.
            const std::vector<double> barLines = timeline.Lines(INFINITY, end);
            const auto barOfRoll = static_cast<uint32_t>(
                std::ranges::upper_bound(barLines, static_cast<double>(rollFrom)) - barLines.begin() - 1);
            uint32_t playedBefore = 0;
            if (timeline.count == BeatCount::InTheMetresBeats && timeline.changeBar > 0 &&
                barOfRoll >= timeline.changeBar && timeline.later.unit < 4 && barOfRoll + 1 < barLines.size() &&
                rollFrom >= barLines[barOfRoll] + 4.0 / timeline.later.unit * timeline.FramesPerQuarter())
            {
                // A host that played the song before has told which way it counts, and a host keeps to its way. One
                // that first rolls here tells nothing until the next bar line, and the notes before it are left out.
                if (random() % 2)
                    playedBefore = static_cast<uint32_t>(lines.back());
                else
                {
                    while (first < lines.size() && lines[first] < barLines[barOfRoll + 1])
                        ++first;
                }
            }
            for (size_t line = first; line + 1 < lines.size();
                 line += std::uniform_int_distribution<size_t>(2, 4)(random))
            {
                const auto note =
                    static_cast<uint32_t>(random() % 2 ? std::ceil(lines[line]) : std::floor(lines[line]));
                played.push_back(line);
                notes.push_back(note);
                std::ranges::copy(HeldNote(key, note, static_cast<uint32_t>((lines[line] + lines[line + 1]) / 2)),
                                  std::back_inserter(events));
            }
            SCOPED_TRACE(timeline.Describe() + ", blocks of " + std::to_string(block) + ", rolled from " +
                         std::to_string(rollFrom) + ", lines " + std::to_string(spacing) + " quarters apart");
            ExpectNotesOnTheirLines(timeline, {.block = block, .rollFrom = rollFrom, .playedBefore = playedBefore},
                                    lines, played, notes, events);
        }
    }
}

TEST(Lv2, NotesOnTheGridStartOnTheirLinesAfterATempoChangeHoweverTheHostCountsItsBeat)
{
    namespace Grid = DSP::Fractavo::Grid;
    // Each host sends a position with every block, its beat rounded to 1/1920 quarters or cut down to 1/384, and
    // tells a change of tempo on a beat at the start of the next block. The roll starts at the song's start and plays
    // through the change. The notes lie on either frame nearest to their lines after the host told the change. The
    // metre, the tempos, the beat of the change, the ticks and the blocks are drawn: FRACTAVO_SEED plays a seed that
    // failed again.
    const uint32_t seed = Seed();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (FRACTAVO_SEED=" + std::to_string(seed) + " plays it again)");
    std::mt19937 random(seed);
    constexpr Metre kMetres[] = {{3, 4}, {4, 4}, {5, 4}, {6, 8}, {7, 8}, {12, 8}};
    constexpr std::pair<uint32_t, double> kGrids[] = {
        {Grid::Eighth, 0.5}, {Grid::Sixteenth, 0.25}, {Grid::ThirtySecond, 0.125}};
    const auto tempo = [&] { return static_cast<float>(std::uniform_real_distribution<double>(60.0, 180.0)(random)); };
    for (int session = 0; session < 48; ++session)
    {
        const BeatCount count = session % 2 ? BeatCount::PartInQuarters : BeatCount::InTheMetresBeats;
        const Metre metre = kMetres[random() % std::size(kMetres)];
        Timeline timeline{.sampleRate = random() % 2 ? 44100.0 : 48000.0,
                          .count = count,
                          .tempoUnit = count == BeatCount::PartInQuarters && random() % 2 ? 8u : 4u,
                          .metre = metre,
                          .tempo = tempo(),
                          .ticks = random() % 2 ? Ticks{1920.0, false} : Ticks{384.0, true}};
        const double beat = 4.0 / metre.unit;
        timeline.tempoChange = (metre.beats + random() % (2 * metre.beats)) * beat;
        timeline.laterTempo = tempo();
        const uint32_t block = random() % 2 ? 256 : 1024;
        const auto [grid, spacing] = kGrids[random() % std::size(kGrids)];
        const std::vector<double> lines = timeline.Lines(spacing, timeline.tempoChange + 2.0 * metre.Quarters());
        const double changeFrame = timeline.FrameOf(timeline.tempoChange);
        const double told = std::ceil(changeFrame / block) * block;
        const auto key = static_cast<uint8_t>(kGridBankFirstNote + grid);
        std::vector<size_t> played;
        std::vector<uint32_t> notes;
        std::vector<Host::MidiEvent> events;
        for (auto line = static_cast<size_t>(std::ranges::upper_bound(lines, told + 2.0) - lines.begin());
             line + 1 < lines.size(); line += std::uniform_int_distribution<size_t>(2, 4)(random))
        {
            const auto note = static_cast<uint32_t>(random() % 2 ? std::ceil(lines[line]) : std::floor(lines[line]));
            played.push_back(line);
            notes.push_back(note);
            std::ranges::copy(HeldNote(key, note, static_cast<uint32_t>((lines[line] + lines[line + 1]) / 2)),
                              std::back_inserter(events));
        }
        SCOPED_TRACE(timeline.Describe() + ", blocks of " + std::to_string(block) + ", lines " +
                     std::to_string(spacing) + " quarters apart");
        ExpectNotesOnTheirLines(timeline, {.block = block, .rollFrom = 0}, lines, played, notes, events);
    }
}

TEST(Lv2, NotesOnTheGridStartOnTheirLinesAfterATempoChangeWhereTheHostCutsItsBeat)
{
    namespace Grid = DSP::Fractavo::Grid;
    // The host cuts its beat down to 1/384 quarters and tells the change on a beat at the start of the next block,
    // where its beat lies up to a tick behind the one that the change gives. The notes lie on the frames on either
    // side of the eighth lines after it.
    constexpr uint32_t kBlock = 1024;
    for (const double laterTempo : {93.0, 146.0, 174.0})
        for (const double sampleRate : {44100.0, 48000.0})
        {
            const Timeline timeline{.sampleRate = sampleRate,
                                    .count = BeatCount::InTheMetresBeats,
                                    .tempoUnit = 4,
                                    .metre = {4, 4},
                                    .ticks = {384.0, true},
                                    .tempoChange = 12.0,
                                    .laterTempo = laterTempo};
            SCOPED_TRACE(timeline.Describe());
            const std::vector<double> lines = timeline.Lines(0.5, 24.0);
            const double told = std::ceil(timeline.FrameOf(timeline.tempoChange) / kBlock) * kBlock;
            std::vector<size_t> played;
            std::vector<uint32_t> notes;
            std::vector<Host::MidiEvent> events;
            for (auto line = static_cast<size_t>(std::ranges::upper_bound(lines, told + 2.0) - lines.begin());
                 line + 1 < lines.size(); line += 3)
            {
                const auto note =
                    static_cast<uint32_t>(played.size() % 2 ? std::floor(lines[line]) : std::ceil(lines[line]));
                played.push_back(line);
                notes.push_back(note);
                std::ranges::copy(HeldNote(kGridBankFirstNote + Grid::Eighth, note,
                                           static_cast<uint32_t>((lines[line] + lines[line + 1]) / 2)),
                                  std::back_inserter(events));
            }
            ExpectNotesOnTheirLines(timeline, {.block = kBlock, .rollFrom = 0}, lines, played, notes, events);
        }
}

TEST(Lv2, NotesOnTheGridStartOnTheirLinesWhereAHostThatCutsItsBeatRollsFromMidSong)
{
    namespace Grid = DSP::Fractavo::Grid;
    // Each roll's first beat, cut down to 1/384 quarters, happens to lie on ticks that every host offers, up to a tick
    // behind its frame, so it tells nothing of the host's ticks; a note comes before the next position.
    constexpr struct
    {
        Timeline timeline;
        uint32_t rollFrom;
        uint32_t grid;
        double spacing;
    } kRolls[] = {
        {{44100, BeatCount::InTheMetresBeats, 4, {7, 8}, 2, {3, 4}, 166.668243, {384, true}}, 62883, Grid::Eighth, 0.5},
        {{44100, BeatCount::PartInQuarters, 8, {7, 8}, 0, {7, 8}, 142.839783, {384, true}},
         59474,
         Grid::Sixteenth,
         0.25},
        {{44100, BeatCount::PartInQuarters, 8, {4, 4}, 1, {7, 8}, 140.199799, {384, true}},
         95980,
         Grid::ThirtySecond,
         0.125}};
    constexpr uint32_t kBlock = 1024;
    for (const auto& [told, rollFrom, grid, spacing] : kRolls)
    {
        Timeline timeline = told;
        timeline.tempo = static_cast<float>(timeline.tempo);
        SCOPED_TRACE(timeline.Describe() + ", rolled from " + std::to_string(rollFrom));
        const std::vector<double> lines = timeline.Lines(spacing, rollFrom / timeline.FramesPerQuarter() + 3.0);
        const auto key = static_cast<uint8_t>(kGridBankFirstNote + grid);
        std::vector<size_t> played;
        std::vector<uint32_t> notes;
        std::vector<Host::MidiEvent> events;
        for (auto line = static_cast<size_t>(std::ranges::upper_bound(lines, rollFrom + 2.0) - lines.begin());
             line + 1 < lines.size(); line += 2)
        {
            const auto note =
                static_cast<uint32_t>(played.size() % 2 ? std::floor(lines[line]) : std::ceil(lines[line]));
            played.push_back(line);
            notes.push_back(note);
            std::ranges::copy(HeldNote(key, note, static_cast<uint32_t>((lines[line] + lines[line + 1]) / 2)),
                              std::back_inserter(events));
        }
        ASSERT_LT(notes.front(), rollFrom + kBlock);
        ExpectNotesOnTheirLines(timeline, {.block = kBlock, .rollFrom = rollFrom}, lines, played, notes, events);
    }
}

TEST(Lv2, AHostWhoseFramesCountFromALittleElsewhereRollsFromMidSongOnItsBeat)
{
    namespace Grid = DSP::Fractavo::Grid;
    // Rolled from a beat that is no bar line, the host's first beat lies 30 frames behind its frame, as a beat cut
    // down to a coarse tick would; the next one, rounded to 1/1920, shows that it is not. The notes lie on the frames
    // on either side of the eighth lines that the host's beats count.
    constexpr double kTicksPerQuarter = 1920;
    constexpr uint32_t kFrameOffset = 30, kEighth = kBeat / 2;
    Stereo audio;
    for (std::vector<float>& channel : audio)
    {
        channel.resize(kBeat * 8);
        for (uint32_t frame = 0; frame < channel.size(); ++frame)
            channel[frame] = Ramp(frame);
    }
    for (const uint32_t rollFrom : {kBeat, 6 * kBeat})
    {
        SCOPED_TRACE("rolled from " + std::to_string(rollFrom));
        std::vector<Lv2Host::Position> positions;
        for (uint32_t frame = rollFrom; frame < audio[0].size(); frame += kBlock)
        {
            const double quarters = std::round(frame / double(kBeat) * kTicksPerQuarter) / kTicksPerQuarter;
            const double bar = std::floor(quarters / 4);
            positions.push_back({.frame = frame,
                                 .tempo = 120,
                                 .barBeat = static_cast<float>(quarters - 4 * bar),
                                 .timelineStart = kFrameOffset,
                                 .bar = static_cast<float>(bar),
                                 .beatsPerBar = 4,
                                 .beatUnit = 4});
        }
        std::vector<uint32_t> notes;
        std::vector<Host::MidiEvent> events;
        for (uint32_t line = rollFrom / kEighth + 1; line * kEighth < audio[0].size(); line += 2)
        {
            notes.push_back(line * kEighth - line % 4 / 3);
            std::ranges::copy(HeldNote(kGridBankFirstNote + Grid::Eighth, notes.back(), notes.back() + kEighth / 2),
                              std::back_inserter(events));
        }
        Lv2Host host;
        ASSERT_EQ(host.Restore(GridBankPluginState()), LV2_STATE_SUCCESS);
        const Stereo output = host.Play(audio, positions, events, kBlock, rollFrom);
        for (const uint32_t note : notes)
        {
            const double line = std::round(note / double(kEighth)) * kEighth;
            EXPECT_LT(std::abs(Began(output[0], note) - line), 1.0) << "the note at " << note;
        }
    }
}

TEST(Lv2, PositionsBeyondAnySongLeaveTheAudioFinite)
{
    // Each comes in the middle of gestures, and the next block's position is a sane one again.
    constexpr uint8_t kEighthRoll = 48;
    const Stereo dc = {std::vector<float>(kBeat * 12, 0.5f), std::vector<float>(kBeat * 12, 0.5f)};
    std::vector<Lv2Host::Position> positions;
    const Lv2Host::Position kFarOut[] = {{.tempo = 120, .barBeat = 1e12f},
                                         {.tempo = 120, .barBeat = 0, .bar = 1e12f},
                                         {.tempo = 1e6f, .barBeat = 1},
                                         {.tempo = 1e-6f, .barBeat = 1},
                                         {.tempo = 120, .barBeat = 1, .beatsPerBar = 1e12f, .beatUnit = 4},
                                         {.tempo = 120, .barBeat = 1, .bar = 3, .beatsPerBar = 4, .beatUnit = 1e-9f},
                                         {.tempo = 120, .barBeat = 2, .timelineStart = 4000000000u},
                                         {.tempo = 1e6f, .barBeat = 1e12f},
                                         {.tempo = 1e6f, .barBeat = 0, .bar = 1e12f},
                                         {.tempo = 1e4f, .barBeat = 0, .bar = 1e10f}};
    uint32_t frame = 0;
    for (Lv2Host::Position farOut : kFarOut)
    {
        farOut.frame = frame += kBlock * 6;
        positions.push_back(farOut);
        positions.push_back({frame + 3 * kBlock, 120, static_cast<float>((frame + 3 * kBlock) / double(kBeat))});
    }
    const Stereo played = Lv2Host().Play(dc, positions, NotesOnEighthLines(kEighthRoll, 0));
    EXPECT_TRUE(played != dc);
    for (const std::vector<float>& channel : played)
    {
        EXPECT_TRUE(std::ranges::all_of(channel, [](float sample) { return std::isfinite(sample); }));
    }
}

TEST(Lv2, TheGridFollowsTheHostWhenItLoopsBack)
{
    // A beat and a quarter in, the host starts over from the bar's start: a note there is on a line again.
    constexpr uint8_t kEighthRoll = 48;
    constexpr uint32_t kLoop = kBeat + kBeat / 4;
    const Stereo dc = {std::vector<float>(kBeat * 4, 0.5f), std::vector<float>(kBeat * 4, 0.5f)};
    const auto firstChange = [](const Stereo& played) {
        return std::ranges::find_if(played[0], [](float sample) { return sample != 0.5f; }) - played[0].begin();
    };
    const auto onTheBar = firstChange(Lv2Host().Play(dc, {{{0, 120, 0}}}, HeldNote(kEighthRoll, 0, kBeat)));
    const Lv2Host::Position looped[] = {{0, 120, 0}, {kLoop, 120, 0}};
    const Stereo played = Lv2Host().Play(dc, looped, HeldNote(kEighthRoll, kLoop, kLoop + kBeat));
    EXPECT_EQ(firstChange(played), kLoop + onTheBar);
}

TEST(Lv2, AnEditTellsTheHostThatTheStateChangedAndTheHostsOwnLoadDoesNot)
{
    // The editor's parent lies in the screen's corner, so these places of the layout are also those on the screen.
    constexpr X11Rig::Area kEditor{0, 0, 1000, 704}, kHighpassLight{768, 492, 15, 15}, kLowpassLight{520, 492, 15, 15},
        kIntroductionNo{407, 468, 65, 20};
    const auto isLit = [](uint32_t pixel) { return (pixel >> 16) > 0xE0 && (pixel & 0xFF) < 0x40; };

    // The plug-in compares what a save would hold with what the host holds ten times a second.
    constexpr auto kLookInterval = std::chrono::milliseconds(100);

    X11Rig x11;
    const X11Rig::WindowId parent = x11.CreateParent(kEditor);
    Lv2Host host;
    const std::string loaded = [] {
        Host::Instance source(BuiltCore(), {});
        const std::vector<uint8_t> bytes = source.SaveState().value();
        return std::string(bytes.begin(), bytes.end());
    }();
    size_t changes = 0;
    x11.SetPump([&] { changes += host.Idle(); });

    host.OpenEditor(parent);
    ASSERT_TRUE(x11.WaitFor([&] { return std::ranges::any_of(x11.Pixels(kHighpassLight), isLit); }));
    x11.Click(kIntroductionNo.x + kIntroductionNo.width / 2, kIntroductionNo.y + kIntroductionNo.height / 2);
    x11.Settle();
    EXPECT_EQ(changes, 0u) << "opening the editor is no change";

    x11.Click(kLowpassLight.x + kLowpassLight.width / 2, kLowpassLight.y + kLowpassLight.height / 2);
    ASSERT_TRUE(x11.WaitFor([&] { return std::ranges::any_of(x11.Pixels(kLowpassLight), isLit); }));
    EXPECT_TRUE(x11.WaitFor([&] { return changes > 0; }));

    const size_t changesBeforeTheLoad = changes;
    ASSERT_EQ(host.Restore(loaded), LV2_STATE_SUCCESS);
    ASSERT_TRUE(x11.WaitFor([&] { return !std::ranges::any_of(x11.Pixels(kLowpassLight), isLit); }));
    const auto loadedAt = std::chrono::steady_clock::now();
    x11.WaitFor([&] { return std::chrono::steady_clock::now() > loadedAt + 2 * kLookInterval; });
    EXPECT_EQ(changes, changesBeforeTheLoad);

    // While no audio runs, a change is found but not told; the host's own save or load then holds it already.
    const auto clickTheLowpassAndLook = [&] {
        x11.Click(kLowpassLight.x + kLowpassLight.width / 2, kLowpassLight.y + kLowpassLight.height / 2);
        const auto clickedAt = std::chrono::steady_clock::now();
        x11.WaitFor([&] { return std::chrono::steady_clock::now() > clickedAt + 2 * kLookInterval; });
    };
    x11.SetPump([&] { host.PumpEditor(); });
    clickTheLowpassAndLook();
    host.Save();
    EXPECT_EQ(host.RunBlock(), 0u) << "the host saved the change";
    clickTheLowpassAndLook();
    ASSERT_EQ(host.Restore(loaded), LV2_STATE_SUCCESS);
    EXPECT_EQ(host.RunBlock(), 0u) << "the host loaded over the change";

    // The last edit before the editor closes is told too.
    x11.Click(kLowpassLight.x + kLowpassLight.width / 2, kLowpassLight.y + kLowpassLight.height / 2);
    ASSERT_TRUE(x11.WaitFor([&] { return std::ranges::any_of(x11.Pixels(kLowpassLight), isLit); }));
    host.CloseEditor();
    EXPECT_EQ(host.Idle(), 1u);
    EXPECT_EQ(host.Idle(), 0u);
}

TEST(Lv2, PlayingNotesWithTheEditorOpenIsNoChangeOfState)
{
    constexpr X11Rig::Area kEditor{0, 0, 1000, 704}, kHighpassLight{768, 492, 15, 15};
    const auto isLit = [](uint32_t pixel) { return (pixel >> 16) > 0xE0 && (pixel & 0xFF) < 0x40; };
    constexpr uint32_t kNoteFrames = 8 * kBlock;

    X11Rig x11;
    const X11Rig::WindowId parent = x11.CreateParent(kEditor);
    Lv2Host host;
    size_t changes = 0;
    x11.SetPump([&] { changes += host.Idle(); });
    host.OpenEditor(parent);
    ASSERT_TRUE(x11.WaitFor([&] { return std::ranges::any_of(x11.Pixels(kHighpassLight), isLit); }));

    // Each note shows its own slot in the editor, which a save holds too; with a look at the state after each.
    std::vector<Host::MidiEvent> notes;
    for (uint8_t note = 48; note < 60; ++note)
    {
        const uint32_t start = (note - 48) * kNoteFrames;
        std::ranges::copy(HeldNote(note, start, start + kNoteFrames / 2), std::back_inserter(notes));
    }
    for (uint32_t start = 0; start < 12 * kNoteFrames; start += kBlock)
    {
        changes += host.RunBlock(start, notes);
        if (start % kNoteFrames == kNoteFrames - kBlock)
        {
            const auto playedAt = std::chrono::steady_clock::now();
            x11.WaitFor([&] { return std::chrono::steady_clock::now() > playedAt + std::chrono::milliseconds(300); });
        }
    }
    EXPECT_EQ(changes, 0u);
}

TEST(Lv2, ANotifyPortWithoutRoomForASequenceIsLeftEmpty)
{
    Lv2Host host;
    for (const uint32_t room : {0u, 8u, 15u})
        EXPECT_EQ(host.NotifyAfterABlockWithRoom(room).size, 0u) << room;
    EXPECT_EQ(host.NotifyAfterABlockWithRoom(16).size, sizeof(LV2_Atom_Sequence_Body));
}

TEST(CommandLineHost, BadInputGetsOneLineThatNamesTheFileAndReplacesNothing)
{
    WriteAudio("in.wav", {std::vector<float>(100), std::vector<float>(100)});
    WriteFile(Sandbox::PathOf("notes.mid"), Demo::MakeMidiFile({}));
    WriteFile(Sandbox::PathOf("junk"), "MThd junk");
    WriteFile(Sandbox::PathOf("out.wav"), "earlier work");

    const std::pair<const char*, const char*> cases[] = {
        {"junk --midi notes.mid -o out.wav", "junk"},
        {"in.wav --midi junk -o out.wav", "junk"},
        {"in.wav --midi absent.mid -o out.wav", "absent.mid"},
        {"in.wav --midi notes.mid --state junk -o out.wav", "junk"},
        {"in.wav --midi notes.mid -o absent/out.wav", "absent/out.wav"},
    };
    for (const auto& [arguments, culprit] : cases)
    {
        EXPECT_NE(RunRender(arguments), 0) << arguments;
        const std::string log = ReadFile(Sandbox::PathOf("log"));
        EXPECT_TRUE(log.starts_with(std::string("fractavo-host: ") + culprit + ": ")) << log;
        EXPECT_EQ(std::ranges::count(log, '\n'), 1) << log;
    }
    EXPECT_EQ(ReadFile(Sandbox::PathOf("out.wav")), "earlier work");
}

TEST(Lv2, ARollThatStartsAfterATempoChangePlaysItsNotesOnTheirLines)
{
    namespace Grid = DSP::Fractavo::Grid;
    // A new instance first rolls past a change of tempo that it never played, so its frames tell nothing of the beat.
    // The first position's beat, rounded to 1/1920 quarters, lies up to half a tick (4 frames here) off the music;
    // the notes lie on either frame nearest to thirty-second lines, which are tight enough to miss by that.
    for (const BeatCount count : {BeatCount::InTheMetresBeats, BeatCount::PartInQuarters})
        for (const uint32_t rollFrom : {60700u, 62177u, 80000u, 130000u})
        {
            const Timeline timeline{.sampleRate = 44100.0,
                                    .count = count,
                                    .tempoUnit = 4,
                                    .metre = {3, 4},
                                    .tempo = 130.96f,
                                    .tempoChange = 3.0,
                                    .laterTempo = 158.23f};
            const std::vector<double> lines = timeline.Lines(0.125, 27.0);
            std::vector<size_t> played;
            std::vector<uint32_t> notes;
            std::vector<Host::MidiEvent> events;
            for (auto line = static_cast<size_t>(std::ranges::upper_bound(lines, rollFrom + 2.0) - lines.begin());
                 line + 1 < lines.size(); line += 3)
            {
                const auto note =
                    static_cast<uint32_t>(played.size() % 2 ? std::floor(lines[line]) : std::ceil(lines[line]));
                played.push_back(line);
                notes.push_back(note);
                std::ranges::copy(HeldNote(kGridBankFirstNote + Grid::ThirtySecond, note,
                                           static_cast<uint32_t>((lines[line] + lines[line + 1]) / 2)),
                                  std::back_inserter(events));
            }
            SCOPED_TRACE(timeline.Describe() + ", rolled from " + std::to_string(rollFrom));
            ExpectNotesOnTheirLines(timeline, {.block = 256, .rollFrom = rollFrom}, lines, played, notes, events);
        }
}
