#include "Support/Common/BuildPaths.h"
#include "Support/Common/Sandbox.h"
#include "Support/Host/Performance.h"
#include "cli/AudioFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>

#include <sys/wait.h>

using namespace Testing;

namespace
{

constexpr uint8_t kEighthRoll = 48, kSixteenthRoll = 49;
/// Every other note lies a sixteenth past its eighth line, which at 44.1 kHz falls half way between two frames.
constexpr uint32_t kFirstLine = 4, kLineStep = 3;
/// A session in one metre plays fewer notes than one that passes through many.
constexpr uint32_t kFewNotes = 9, kManyNotes = 25;
/// The host's fader can settle a step of rounding away from unity, which scales everything by a few parts in 10^7.
constexpr float kHostGainError = 1e-6f;

bool Same(float played, float expected)
{
    return std::abs(played - expected) <= kHostGainError;
}

bool Same(const Stereo& played, const Stereo& expected)
{
    return std::ranges::equal(played[0], expected[0], [](float a, float b) { return Same(a, b); }) &&
           std::ranges::equal(played[1], expected[1], [](float a, float b) { return Same(a, b); });
}

/// What the host is asked to do, in its own scripting language, with the host's dummy sound card, whose inputs give
/// a steady 0.5. The session plays at 120 quarter notes a minute, in metres that change at the start of a bar (given
/// as "3/4x2,6/8x1", each for that many bars, the last one from there on), with its tempo told in a note value of its
/// own. A MIDI track holds the notes: on every third eighth line, an eighth roll an eighth long, and next a sixteenth
/// roll a sixteenth long a sixteenth past the line, by turns. An audio track with Fractavo plays the live input, and
/// takes the notes on a MIDI input of its own. Its output is captured live on a third track, in a roll that starts
/// where the host was asked to locate, and exported from the start; in a full run, twice more: after a preset changed
/// the state; and after a save, close and reopen. Each step done is written to a file of its own as it ends: the host
/// keeps what the script prints in a buffer, which a crash loses.
constexpr const char* kSessionScript = R"lua(
local folder, buffer, firstLine, lineStep, noteCount, note, rollFrom = arg[1], tonumber(arg[2]), tonumber(arg[3]),
    tonumber(arg[4]), tonumber(arg[5]), tonumber(arg[6]), tonumber(arg[7])
local rate, metres, tempoUnit, full = tonumber(arg[8]), arg[9], tonumber(arg[10]), arg[11] == "1"
local ticksPerQuarter, length, sixteenthNote = 1920, tonumber(arg[12]) * rate, tonumber(arg[13])
local ticksPerEighth = ticksPerQuarter / 2
local function check(ok, what) if not ok then error("could not " .. what) end end
local function done(step)
    local progress = io.open(folder .. "/progress.txt", "a")
    progress:write(step, "\n")
    progress:close()
end
local function nogroup() return PBD.GroupControlDisposition.NoGroup end

local backend = AudioEngine:set_backend("None (Dummy)", "", "")
check(backend:set_driver("10x Speed") == 0 and backend:set_device_name("DC -6dBFS (+.5)") == 0, "choose the device")
check(backend:set_buffer_size(buffer) == 0 and backend:set_sample_rate(rate) == 0, "set the buffer size")
check(AudioEngine:start(false) == 0, "start the engine")
local s = create_session(folder .. "/session", "session", rate)
check(s, "create the session")
local map = Temporal.TempoMap.write_copy()
map:set_tempo(Temporal.Tempo(120 * tempoUnit / 4, 120 * tempoUnit / 4, tempoUnit), Temporal.timepos_t(0))
local quarters = 0
for beats, unit, bars in metres:gmatch("(%d+)/(%d+)x(%d+)") do
    beats, unit = tonumber(beats), tonumber(unit)
    map:set_meter(Temporal.Meter(beats, unit), Temporal.timepos_t.from_ticks(quarters * ticksPerQuarter))
    quarters = quarters + tonumber(bars) * beats * 4 / unit
end
Temporal.TempoMap.update(map)
local midi = ARDOUR.DataType("midi")

local notes = s:new_midi_track(ARDOUR.ChanCount(midi, 1), ARDOUR.ChanCount(midi, 1), false, ARDOUR.PluginInfo(), nil,
    nil, 1, "Notes", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, false, false):front()
local region = notes:bounce_range(0, length, ARDOUR.InterThreadInfo(), ARDOUR.LuaAPI.nil_proc(), false, "notes")
check(region and not region:isnil(), "make a MIDI region")
local model = region:to_midiregion():midi_source(0):model()
local command = model:new_note_diff_command("notes")
for k = 0, noteCount - 1 do
    local line = (firstLine + k * lineStep) * ticksPerEighth
    if k % 2 == 0 then
        command:add(ARDOUR.LuaAPI.new_noteptr(1, Temporal.Beats(0, line), Temporal.Beats(0, ticksPerEighth), note, 100))
    else
        local sixteenth = ticksPerEighth / 2
        command:add(ARDOUR.LuaAPI.new_noteptr(1, Temporal.Beats(0, line + sixteenth), Temporal.Beats(0, sixteenth),
            sixteenthNote, 100))
    end
end
model:apply_command(s, command)
notes:playlist():add_region(region, Temporal.timepos_t(0), 1, false)

local fx = s:new_audio_track(2, 2, nil, 1, "Fx", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true,
    false):front()
fx:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorInput, nogroup())
local plugin = ARDOUR.LuaAPI.new_plugin(s, "urn:qvortex:fractavo", ARDOUR.PluginType.LV2, "")
check(not plugin:isnil() and fx:add_processor_by_index(plugin, 0, nil, true) == 0, "add Fractavo")
fx:input():add_port("", nil, midi)
notes:output():disconnect_all(nil)
check(notes:output():midi(0):connect(fx:input():midi(0):name()) == 0, "connect the notes")
check(plugin:to_insert():input_streams():n_midi() == 1, "feed the plug-in's MIDI input")

local capture = s:new_audio_track(2, 2, nil, 1, "Capture", ARDOUR.PresentationInfo.max_order,
    ARDOUR.TrackMode.Normal, false, false):front()
capture:input():disconnect_all(nil)
capture:output():disconnect_all(nil)
for channel = 0, 1 do capture:input():audio(channel):connect(fx:output():audio(channel):name()) end
done("tracks")

local function export(name)
    local exporter = s:simple_export()
    exporter:set_folder(folder)
    exporter:set_name(name)
    exporter:set_range(0, length)
    check(exporter:set_preset(os.getenv("FRACTAVO_EXPORT_PRESET")) and exporter:run_export(), "export " .. name)
    done("exported " .. name)
end

-- On a busy machine the host plays far slower than its dummy sound card's pace, so no step has a time limit of its own:
-- the script gives up on one only when the host has made no headway with it, as `headway` measures it (or at all, if
-- that is not given), for a minute of the script's time.
local patience = 60
local function await(condition, what, headway)
    headway = headway or function() return 0 end
    local last, since = headway(), os.time()
    while not condition() do
        local now = headway()
        if now ~= last then last, since = now, os.time() end
        if os.time() - since > patience then error("gave up waiting to " .. what) end
        ARDOUR.LuaAPI.usleep(10000)
    end
end

-- The host eases a new track's gain in, and a locate's fades out and in, over its own time: a roll that begins before
-- they end captures them. The script waits in the host's time, not in its own, which a busy machine slows down.
local function settle()
    local from = AudioEngine:processed_samples()
    await(function() return AudioEngine:processed_samples() - from >= rate / 2 end, "let the host settle",
        function() return AudioEngine:processed_samples() end)
end

local function capture_live()
    s:request_locate(rollFrom, false, ARDOUR.LocateTransportDisposition.MustStop, ARDOUR.TransportRequestSource.TRS_UI)
    await(function() return s:transport_sample() == rollFrom end, "locate")
    capture:rec_enable_control():set_value(1, nogroup())
    s:maybe_enable_record(false)
    settle()
    s:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
    await(function() return s:transport_sample() > length end, "play the notes",
        function() return s:transport_sample() end)
    done("played")
    s:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
    await(function() return not s:transport_rolling() and capture:playlist():region_list():size() > 0 end, "stop")
    capture:rec_enable_control():set_value(0, nogroup())
    -- The host may connect a new track's outputs after the script has cut them, so the take must not play.
    capture:mute_control():set_value(1, nogroup())
    -- The host writes to the same output as the script, in the middle of a line, so the takes go to a file of their own.
    local takes = io.open(folder .. "/takes.txt", "w")
    for taken in capture:playlist():region_list():iter() do
        check(taken:position():samples() == rollFrom, "capture from where the roll started")
        for channel = 0, 1 do takes:write(taken:source(channel):to_filesource():path(), "\n") end
    end
    takes:close()
    done("captured")
end

capture_live()
export("default")
if not full then
    close_session()
    done("closed")
    return
end
local fractavo = plugin:to_insert():plugin(0)
local preset = fractavo:preset_by_label("Transposed")
check(preset, "find the preset")
check(fractavo:load_preset(preset), "load the preset")
export("changed")
s:save_state("", false, false, false, false, false)
close_session()
done("closed")

s = load_session(folder .. "/session", "session")
check(s, "reopen the session")
export("reopened")
close_session()
done("closed")
)lua";

/// The host's mask of the FPU features that it may use, which leaves out AVX-512 (its bit is 0x80).
constexpr const char* kWithoutAvx512 = "ARDOUR_FPU_FLAGS=127";

/// How often a run is tried that the host ends with a fault of its own.
constexpr int kTries = 3;

/// The steps that the script notes as it finishes them, in a run and in a full run.
constexpr const char* kSteps = "tracks\nplayed\ncaptured\nexported default\nclosed\n";
constexpr const char* kFullSteps =
    "tracks\nplayed\ncaptured\nexported default\nexported changed\nclosed\nexported reopened\nclosed\n";

/// Whether a try ended in a fault of the host's own, which says nothing of the plug-in, after the steps in `progress`.
/// The shell reports a host that died of a signal as 128 plus the signal. These faults are known to be the host's, each
/// seen in its backtrace:
/// - its thread that connects ports and sums latencies reads a track's ports while the script's thread adds another
///   track, and now and then faults there (a few runs in a hundred), as its process graph's threads once did: a
///   segmentation fault before the script has all its tracks;
/// - its disk writer, finishing the take at the roll's stop, reads a start of the capture that it has not set, and the
///   host aborts on its own uncaught exception of an empty optional value, of a library that the plug-in does not use
///   (about once in 700 sessions): before the take is listed. Where that finish, on the host's butler thread, adds the
///   take to its list of captures, it also faults on that list, while no thread of the host's is in the plug-in (three
///   times in about 1400 sessions beside the whole suite): a segmentation fault after the roll, before the take is
///   listed.
/// Any other fault, or one of these at another step, fails the test.
bool HostFaulted(int status, const std::string& progress, const std::string& log)
{
    if (!WIFEXITED(status))
        return false;
    constexpr const char* kPlayed = "tracks\nplayed\n";
    if (WEXITSTATUS(status) == 128 + SIGSEGV)
        return progress.empty() || progress == kPlayed;
    return WEXITSTATUS(status) == 128 + SIGABRT &&
           (progress.empty() || progress == "tracks\n" || progress == kPlayed) &&
           log.find("boost::wrapexcept<boost::bad_optional_access>") != std::string::npos;
}

/// An export preset of the host's: its own format of 32-bit float WAV at the session's rate.
constexpr const char* kExportPresetId = "6f1d0c52-2f4e-4b8e-9d36-54a1e0c1f2a7";
constexpr const char* kExportPreset = R"(<?xml version="1.0" encoding="UTF-8"?>
<ExportPreset id="6f1d0c52-2f4e-4b8e-9d36-54a1e0c1f2a7" name="Float">
  <ExportFormat id="20b4ab09-6452-4cb3-bd66-b921cdbd2942"/>
  <ExportFilename>
    <Field name="label" enabled="1"/>
  </ExportFilename>
</ExportPreset>
)";

std::string Base64(std::span<const uint8_t> bytes)
{
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t j = 0; j < 3; ++j)
            group = group << 8 | (j < count ? bytes[i + j] : 0);
        for (size_t j = 0; j < 4; ++j)
            text += j <= count ? kDigits[(group >> (18 - 6 * j)) & 0x3F] : '=';
    }
    return text;
}

/// An LV2 preset bundle in a folder of the home folder that holds `state` under the label "Transposed". Answers the
/// folder.
std::string WritePresetBundle(std::span<const uint8_t> state)
{
    const std::string folder = Sandbox::PathOf("lv2/transposed.lv2");
    constexpr const char* kPrefixes = "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                                      "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                                      "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
                                      "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                                      "@prefix xsd: <http://www.w3.org/2001/XMLSchema#> .\n";
    constexpr const char* kPreset = "<urn:qvortex:fractavo:test#transposed> a pset:Preset ;\n"
                                    "    lv2:appliesTo <urn:qvortex:fractavo> ;\n";
    WriteFile(folder + "/manifest.ttl", std::string(kPrefixes) + kPreset + "    rdfs:seeAlso <transposed.ttl> .\n");
    WriteFile(folder + "/transposed.ttl", std::string(kPrefixes) + kPreset + "    rdfs:label \"Transposed\" ;\n" +
                                              "    state:state [ <urn:qvortex:fractavo#state> \"" + Base64(state) +
                                              "\"^^xsd:base64Binary ] .\n");
    return Sandbox::PathOf("lv2");
}

Stereo ReadAudio(const std::string& path)
{
    Stereo audio;
    Host::AudioReader reader(path);
    for (Host::Block block; reader.Read(block);)
    {
        for (size_t channel = 0; channel < audio.size(); ++channel)
            std::copy_n(block.samples[channel].begin(), block.frames, std::back_inserter(audio[channel]));
    }
    return audio;
}

/// At 120 quarter notes a minute, as the session plays, an eighth note is a whole number of frames at every rate.
uint32_t Eighth(uint32_t rate)
{
    return rate / 4;
}

/// How long a session of `noteCount` notes lasts: two quarters past the last line, at two quarters a second.
uint32_t Seconds(uint32_t noteCount)
{
    return ((kFirstLine + (noteCount - 1) * kLineStep) / 2 + 2) / 2;
}

Stereo Steady(uint32_t rate, uint32_t noteCount)
{
    const uint32_t length = Seconds(noteCount) * rate;
    return {std::vector<float>(length, 0.5f), std::vector<float>(length, 0.5f)};
}

/// Where the session's k-th note lies, in frames, which may fall half way between two.
double LineOf(uint32_t k, uint32_t rate)
{
    const double eighths = kFirstLine + k * kLineStep + (k % 2 == 0 ? 0.0 : 0.5);
    return eighths * Eighth(rate);
}

/// The session's notes, each on the frame at or before its line.
std::vector<Host::MidiEvent> Notes(uint32_t rate, uint32_t noteCount)
{
    std::vector<Host::MidiEvent> notes;
    for (uint32_t k = 0; k < noteCount; ++k)
    {
        const bool eighth = k % 2 == 0;
        const double line = LineOf(k, rate), end = line + Eighth(rate) / (eighth ? 1.0 : 2.0);
        std::ranges::copy(
            HeldNote(eighth ? kEighthRoll : kSixteenthRoll, static_cast<uint32_t>(line), static_cast<uint32_t>(end)),
            std::back_inserter(notes));
    }
    return notes;
}

/// The steady input before a roll that starts at `rollFrom`, where the plug-in plays it as it is (the first note comes
/// later), followed by `rolled`.
Stereo SteadyUntil(uint32_t rollFrom, Stereo rolled)
{
    for (std::vector<float>& channel : rolled)
        channel.insert(channel.begin(), rollFrom, 0.5f);
    return rolled;
}

/// What the command-line host plays with exact positions in four beats to the bar, in a roll from `rollFrom`, from a
/// new instance that holds `state` if it is given. The notes lie on eighth and sixteenth lines, which are the same in
/// every metre whose bars hold whole eighths.
Stereo Reference(uint32_t rate, uint32_t noteCount, const std::vector<uint8_t>* pState = nullptr, uint32_t rollFrom = 0)
{
    Host::Instance instance(BuiltCore(), {.sampleRate = static_cast<float>(rate)});
    if (pState)
    {
        EXPECT_TRUE(instance.LoadState(*pState));
    }
    instance.Start();
    Stereo input = Steady(rate, noteCount);
    for (std::vector<float>& channel : input)
        channel.erase(channel.begin(), channel.begin() + rollFrom);
    // The host plays none of the events before the roll's start.
    std::vector<Host::MidiEvent> notes;
    for (Host::MidiEvent note : Notes(rate, noteCount))
    {
        if (note.offset < rollFrom)
            continue;
        note.offset -= rollFrom;
        notes.push_back(note);
    }
    return SteadyUntil(rollFrom, Perform(instance, input, notes, 512, Host::Transport::kDefaultTempo, rollFrom,
                                         static_cast<float>(rate)));
}

/// For each note, the frames from its line to where its gesture starts, which are negative if it started early. A
/// gesture starts on the frame before the first one that differs from the steady input, since its fade from the input
/// begins there, so one that starts on its line lies less than a frame from it, on either side of a line that falls
/// between two frames.
std::vector<double> GestureStarts(const std::vector<float>& channel, uint32_t rate, uint32_t noteCount)
{
    std::vector<double> starts;
    for (uint32_t k = 0; k < noteCount; ++k)
    {
        const double line = LineOf(k, rate);
        const auto heard = std::find_if(channel.begin() + static_cast<long>(line - Eighth(rate) / 2), channel.end(),
                                        [](float sample) { return !Same(sample, 0.5f); });
        starts.push_back(static_cast<double>(heard - channel.begin() - 1) - line);
    }
    return starts;
}

/// Every note of the default bank's rolls that comes after the roll's start starts its gesture on its line.
void ExpectOnTheirLines(const Stereo& played, uint32_t rate, uint32_t noteCount, uint32_t rollFrom = 0)
{
    const std::vector<double> starts = GestureStarts(played[0], rate, noteCount);
    for (uint32_t k = 0; k < noteCount; ++k)
    {
        if (LineOf(k, rate) >= rollFrom)
        {
            EXPECT_LT(std::abs(starts[k]), 1.0) << "note " << k << " starts off its line at " << LineOf(k, rate);
        }
    }
}

/// Each note starts where it starts with exact positions, and all else is what the reference plays (which is the input
/// outside the gestures).
void ExpectPlayedAs(const Stereo& played, const Stereo& reference, uint32_t rate, uint32_t noteCount)
{
    ASSERT_GE(played[0].size(), Notes(rate, noteCount).back().offset + Eighth(rate));
    EXPECT_EQ(GestureStarts(played[0], rate, noteCount), GestureStarts(reference[0], rate, noteCount));
    for (size_t channel = 0; channel < played.size(); ++channel)
    {
        const size_t length = std::min(played[channel].size(), reference[channel].size());
        std::vector<size_t> differing;
        for (size_t frame = 0; frame < length; ++frame)
        {
            if (!Same(played[channel][frame], reference[channel][frame]))
                differing.push_back(frame);
        }
        if (differing.empty())
            continue;
        const size_t first = differing.front();
        ADD_FAILURE() << "channel " << channel << " differs from the reference on " << differing.size()
                      << " frames, from frame " << first << " to frame " << differing.back() << ": at frame " << first
                      << " it plays " << std::setprecision(9) << played[channel][first] << " where the reference plays "
                      << reference[channel][first];
    }
}

} // namespace

TEST(Ardour, NotesOnTheGridStartOnTheirLinesLiveAndInExportsInEveryMetreAndTheSessionKeepsTheState)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The host is not built with the sanitizer, so it cannot load a bundle that is; the release build "
                    "runs this test.";
#endif
    if (std::system("command -v ardour7-lua > /dev/null") != 0)
        GTEST_SKIP() << "ardour7-lua is not installed: it comes with Debian's ardour, one of the test packages.";
    Host::Instance source(BuiltCore(), {});
    const std::vector<uint8_t> transposed = TransposedState(source);
    const Stereo plain = Reference(kSampleRate, kFewNotes), changed = Reference(kSampleRate, kFewNotes, &transposed);
    ASSERT_TRUE(plain != Steady(kSampleRate, kFewNotes));
    ASSERT_TRUE(changed != plain);

    const std::string presets = WritePresetBundle(transposed);
    WriteFile(Sandbox::PathOf(".config/ardour7/export/float.preset"), kExportPreset);
    WriteFile(Sandbox::PathOf("session.lua"), kSessionScript);
    std::filesystem::create_directory_symlink(BundleFolder(), presets + "/Fractavo.lv2");

    // A roll that starts between two of the host's ticks begins with a beat that it rounds, here by 5 frames. The host
    // tells its tempo in the note value that it was set in (a quarter, an eighth or a half) and counts the part of a
    // beat that has gone by in quarters, whatever the metre's beat: in 2/2 that count runs into the next bar early.
    // The changing session passes from bar to bar through metres whose beat is a quarter and an eighth, each way.
    constexpr const char* kChanging = "3/4x1,6/8x1,5/4x1,9/8x1,12/8x1,5/4x1,7/8x2,3/4x1,2/2x1";
    const struct Run
    {
        uint32_t rate, buffer, rollFrom;
        const char* metres = "4/4x1";
        uint32_t noteCount = kFewNotes;
        uint32_t tempoUnit = 4;
        bool full = false; ///< with the preset and the reopened session
    } kRuns[] = {
        {.rate = 48000, .buffer = 256, .rollFrom = 12345, .full = true},
        {.rate = 48000, .buffer = 1024, .rollFrom = 0, .full = true},
        {.rate = 44100, .buffer = 256, .rollFrom = 0, .tempoUnit = 8},
        {.rate = 44100, .buffer = 256, .rollFrom = 0, .metres = kChanging, .noteCount = kManyNotes, .tempoUnit = 8},
        {.rate = 44100, .buffer = 1024, .rollFrom = 0, .metres = kChanging, .noteCount = kManyNotes},
        {.rate = 48000, .buffer = 256, .rollFrom = 0, .metres = kChanging, .noteCount = kManyNotes},
        {.rate = 48000, .buffer = 1024, .rollFrom = 0, .metres = kChanging, .noteCount = kManyNotes, .tempoUnit = 8},
        // From inside the 6/8 bar, after the first change.
        {.rate = 48000, .buffer = 256, .rollFrom = 80123, .metres = kChanging, .noteCount = kManyNotes, .tempoUnit = 8},
        // Bar after bar of a metre whose beat is an eighth, from the start and from inside the second bar.
        {.rate = 44100, .buffer = 1024, .rollFrom = 0, .metres = "7/8x1", .tempoUnit = 8},
        {.rate = 48000, .buffer = 256, .rollFrom = 150123, .metres = "12/8x1"},
        {.rate = 48000, .buffer = 1024, .rollFrom = 0, .metres = "2/2x1"},
        {.rate = 44100, .buffer = 256, .rollFrom = 12345, .metres = "2/2x1", .tempoUnit = 2},
    };
    for (const Run& run : kRuns)
    {
        const std::string name = std::to_string(&run - kRuns);
        SCOPED_TRACE("run " + name + ": " + std::to_string(run.rate) + " Hz, a buffer of " +
                     std::to_string(run.buffer) + " frames, rolling from frame " + std::to_string(run.rollFrom) +
                     ", in " + run.metres + " with the tempo told in 1/" + std::to_string(run.tempoUnit) + " notes");
        const std::string folder = Sandbox::PathOf("ardour" + name);
        std::string arguments;
        for (const uint32_t argument :
             {run.buffer, kFirstLine, kLineStep, run.noteCount, uint32_t{kEighthRoll}, run.rollFrom, run.rate})
            arguments += " " + std::to_string(argument);
        arguments += std::string(" ") + run.metres;
        for (const uint32_t argument :
             {run.tempoUnit, uint32_t{run.full}, Seconds(run.noteCount), uint32_t{kSixteenthRoll}})
            arguments += " " + std::to_string(argument);
        // The host's AVX-512 routines corrupt its heap during an export about every other run, with or without
        // Fractavo on the track (valgrind, which lacks AVX-512, never sees it). Its own FPU mask turns them off.
        // It has faults of its own besides (`HostFaulted`): a run that ends in one is tried again from an empty
        // folder, and each fault is written to the test's output; a fault in every try, or any other failure, fails
        // the test.
        const std::string command = "cd '" + Sandbox::Home() + "' && " + kWithoutAvx512 +
                                    " FRACTAVO_EXPORT_PRESET=" + kExportPresetId + " LV2_PATH='" + presets +
                                    "' timeout 300 ardour7-lua session.lua '" + folder + "'" + arguments + " > '" +
                                    folder + ".log' 2>&1";
        int status = 0;
        std::string log, progress;
        for (int attempt = 1; attempt <= kTries; ++attempt)
        {
            std::filesystem::remove_all(folder);
            status = std::system(command.c_str());
            log = ReadFile(folder + ".log");
            progress = ReadFile(folder + "/progress.txt");
            if (!HostFaulted(status, progress, log))
                break;
            std::cout << "The host crashed on try " << attempt << " of " << kTries << " after the steps {\n"
                      << progress << "}:\n"
                      << log << std::endl;
        }
        ASSERT_EQ(status, 0) << "after the steps {\n" << progress << "}:\n" << log;
        ASSERT_EQ(progress, run.full ? kFullSteps : kSteps) << log;

        Stereo played;
        std::istringstream takes(ReadFile(folder + "/takes.txt"));
        for (std::vector<float>& channel : played)
        {
            std::string path;
            ASSERT_TRUE(std::getline(takes, path)) << log;
            channel = ReadAudio(path)[0];
        }
        played = SteadyUntil(run.rollFrom, played);
        const Stereo reference =
            run.rate == kSampleRate && run.noteCount == kFewNotes ? plain : Reference(run.rate, run.noteCount);
        const Stereo rolled = run.rollFrom == 0 ? reference : Reference(run.rate, run.noteCount, nullptr, run.rollFrom);
        {
            SCOPED_TRACE("the reference");
            ExpectOnTheirLines(reference, run.rate, run.noteCount);
            ExpectOnTheirLines(rolled, run.rate, run.noteCount, run.rollFrom);
        }
        {
            SCOPED_TRACE("live");
            ExpectPlayedAs(played, rolled, run.rate, run.noteCount);
        }
        {
            SCOPED_TRACE("exported");
            ExpectPlayedAs(ReadAudio(folder + "/default.wav"), reference, run.rate, run.noteCount);
        }
        if (!run.full)
            continue;
        const Stereo afterTheChange = ReadAudio(folder + "/changed.wav");
        {
            SCOPED_TRACE("exported after the preset");
            ExpectPlayedAs(afterTheChange, changed, run.rate, run.noteCount);
        }
        EXPECT_TRUE(Same(ReadAudio(folder + "/reopened.wav"), afterTheChange));
    }
}
