// Prints how every note of the built default bank sounds: one row per note, then the sweeps.

#include "bankmeter/Figures.h"
#include "bankmeter/Loudness.h"
#include "bankmeter/Performance.h"

#include <tinyxml.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace
{

using namespace BankMeter;

// An unreadable file gives an empty map, and the handle turns a missing root into a null element,
// so the rows then go without names. Where two gestures share a note, the later one's name stays.
std::map<int, std::string> GestureNames(const std::string& bankPath)
{
    std::map<int, std::string> names;
    TiXmlDocument bank(bankPath);
    if (!bank.LoadFile())
        return names;
    for (const TiXmlElement* gesture =
             TiXmlHandle(&bank).FirstChild("FractavoPreset").FirstChild("Gesture").ToElement();
         gesture; gesture = gesture->NextSiblingElement("Gesture"))
    {
        int note = 0;
        if (gesture->QueryIntAttribute("Note", &note) == TIXML_SUCCESS && gesture->Attribute("Name"))
            names[note] = gesture->Attribute("Name");
    }
    return names;
}

// The core keeps preferences and looks for sounds in the user's folders: this run uses folders of its own, and removes
// them when it ends.
class OwnFolders
{
public:
    // The process id keeps two runs at the same time out of each other's folder, which matters
    // because the destructor deletes it whole.
    OwnFolders() : m_folder(std::filesystem::temp_directory_path() / ("fractavo-bankmeter-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_folder);
        // The final 1 replaces values that are already set. The variables hold for the whole
        // process, so this has to come before anything reads them.
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
            setenv(variable, m_folder.c_str(), 1);
    }
    ~OwnFolders()
    {
        // The overload with an error code reports a failed removal instead of throwing, since an
        // exception leaving a destructor ends the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    // A copy's destructor would delete the folder while the other object still uses it.
    OwnFolders(const OwnFolders&) = delete;
    OwnFolders& operator=(const OwnFolders&) = delete;

private:
    std::filesystem::path m_folder;
};

// The input's own change across the release windows, which the gestures' figures include.
void PrintInputsOwnRelease()
{
    // MakeInput takes only the timing from the note, so the key has no bearing here. At 48 kHz and
    // 120 BPM a bar is 96000 frames: the note starts at 97238 and ends at 289238, and the 19200
    // frames on either side of that end are compared.
    const HeldNote note = TwoBarNote(kFirstRepeating, kSampleRate);
    const auto window = static_cast<std::size_t>(0.4 * kSampleRate);
    std::printf("The inputs alone change by");
    for (const auto& [input, name] : {std::pair{Input::DrumLoop, "drum loop"}, std::pair{Input::Chord, "chord"}})
    {
        const Stereo audio = MakeInput(input, note, kSampleRate);
        std::printf(" %+.1f LU (%s)",
                    Loudness(audio, {note.off, note.off + window}, kSampleRate) -
                        Loudness(audio, {note.off - window, note.off}, kSampleRate),
                    name);
    }
    std::printf(" across the release.\n");
}

// Number and name fill 19 columns, as wide as the header's first cell; a name over 15 characters
// pushes the rest to the right. Notes without figures over silence end after the last bar.
void PrintRow(const NoteFigures& figures, const std::string& name)
{
    std::printf("%3d %-15s", figures.key, name.c_str());
    for (const OverInput& over : {figures.loop, figures.chord})
        std::printf(" | %6.1f %6.1f %5.2f %5.1f %6.1f", over.playing, over.released, over.steepest, over.truePeak,
                    over.below40Hz);
    std::printf(" | %5.1f |", figures.toneTruePeak);
    if (figures.alone)
        std::printf(" %6.1f %5.0f %5.1f", figures.alone->loudest, figures.alone->attack, figures.alone->truePeak);
    std::printf("\n");
}

// The loudness of every 400 ms, every 100 ms, of one note over one input and of the input alone.
int Trace(const Host::Core& core, std::uint8_t key, const std::string& inputName)
{
    // Any word but these three selects the drum loop, while the heading still prints the word as
    // given.
    const Input input = inputName == "chord"   ? Input::Chord
                        : inputName == "tone"  ? Input::Tone
                        : inputName == "quiet" ? Input::Silence
                                               : Input::DrumLoop;
    const HeldNote note = TwoBarNote(key, kSampleRate);
    const Stereo dry = MakeInput(input, note, kSampleRate);
    const Stereo heard = Play(core, dry, note, kSampleRate);
    // Four hops make the 400 ms window, so neighbouring rows share three quarters of their audio.
    // Each is stamped with the window's end: the first reads 0.40 s, and a note pressed at 2.03 s
    // first counts in the row at 2.10 s.
    const auto hop = static_cast<std::size_t>(0.1 * kSampleRate), window = 4 * hop;
    std::printf("note %d over the %s: on at %.2f s, off at %.2f s\n", key, inputName.c_str(), note.on / kSampleRate,
                note.off / kSampleRate);
    for (std::size_t at = 0; at + window <= heard[0].size(); at += hop)
        std::printf("%5.2f s  %6.1f  %6.1f LUFS\n", (at + window) / kSampleRate,
                    Loudness(heard, {at, at + window}, kSampleRate), Loudness(dry, {at, at + window}, kSampleRate));
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 5)
    {
        std::fputs("usage: fractavo-bankmeter BUNDLE [BANK.xml [FIRST [LAST]]]\n"
                   "       fractavo-bankmeter BUNDLE --trace NOTE loop|chord|tone|quiet\n",
                   stderr);
        return EXIT_FAILURE;
    }
    // Made before the core and so destroyed after it: the core meets the redirected folders from
    // its start, and they are deleted once it has gone. The early return through Trace keeps that
    // order.
    const OwnFolders folders;
    const Host::Core core(argv[1]);
    if (argc == 5 && std::string(argv[2]) == "--trace")
        return Trace(core, static_cast<std::uint8_t>(std::atoi(argv[3])), argv[4]);
    const auto names = argc >= 3 ? GestureNames(argv[2]) : std::map<int, std::string>{};
    const int first = argc >= 4 ? std::atoi(argv[3]) : kFirstRepeating;
    // Without FIRST the run covers 48 to 83. A FIRST of 60 alone measures just 60, but a FIRST of
    // 48 alone is the same as none and runs on to 83.
    const int last = argc >= 5 ? std::atoi(argv[4]) : first == kFirstRepeating ? kLastNote : first;

    std::printf("48 kHz, %g BPM, each note held two bars from just after bar 2. LU and dB against the input.\n",
                kTempo);
    std::printf("%-19s | %-33s | %-33s | %-5s | %s\n", "", "over the drum loop", "over the chord", "tone", "alone");
    std::printf("%-19s", "note");
    for (int over = 0; over < 2; ++over)
        std::printf(" | %6s %6s %5s %5s %6s", "play", "relse", "step", "peak", "<40Hz");
    std::printf(" | %5s | %6s %5s %5s\n", "peak", "LUFS", "atk", "dBTP");
    PrintInputsOwnRelease();
    for (int key = first; key <= last; ++key)
    {
        const auto name = names.find(key);
        PrintRow(Measure(core, static_cast<std::uint8_t>(key)), name != names.end() ? name->second : "");
    }

    std::printf("\nAt 44.1, 48 and 96 kHz and %.0f to %.0f BPM, each note held two bars from just after a bar line, and"
                "\nfour from the line at %.0f BPM: the highest true peak against the input's, dB, over each material;"
                "\nhow far the output's mean strays from the input's over the two basses, while held or after the"
                "\nrelease; where the highest peak was met, and where the mean strayed farthest.\n",
                kTempos.front(), kTempos.back(), kTempos.back());
    std::printf("%-19s", "note");
    for (const Input material : kBoundMaterials)
        std::printf(" %10s", NameOf(material));
    std::printf(" %8s\n", "mean");
    for (int key = first; key <= last; ++key)
    {
        const auto name = names.find(key);
        const Bounds bounds = MeasureBounds(core, static_cast<std::uint8_t>(key));
        std::printf("%3d %-15s", key, name != names.end() ? name->second.c_str() : "");
        // The peaks are stored in the order of kBoundMaterials, which the header loop follows too.
        for (const double peak : bounds.truePeak)
            std::printf(" %10.1f", peak);
        std::printf(" %+8.4f  %s; %s\n", bounds.bassMean, bounds.highest.c_str(),
                    bounds.farthest.empty() ? "no offset" : bounds.farthest.c_str());
        // A row takes renders of seven materials at three rates and four tempos. Flushing shows it
        // as soon as it is done, even when the output goes to a file or pipe and is buffered in
        // blocks.
        std::fflush(stdout);
    }
    // This table and the next follow the chosen range: a run of 48 to 60 prints Lift Off but not
    // Telephone.
    if (first <= kTelephone && last >= kTelephone)
    {
        std::printf(
            "\nTelephone over the pink noise: LU against it while playing; dB below 200 Hz and above 5 kHz against"
            " 300 Hz to 3.4 kHz.\n");
        for (const double rate : kSampleRates)
        {
            const Band band = MeasureBand(core, kTelephone, rate);
            std::printf("%5.1f kHz: %+5.1f LU  %6.1f dB  %6.1f dB\n", rate / 1000, band.playing, band.below200Hz,
                        band.above5kHz);
        }
    }
    if (first <= kLiftOff && last >= kLiftOff)
    {
        std::printf("\nLift Off released on the bar line at 137 BPM over the pink noise, which stops there: the second"
                    " after, dB against the second before.\n");
        for (const int bars : {1, 4})
        {
            std::printf("held %d bar%s:", bars, bars == 1 ? " " : "s");
            for (const double rate : kSampleRates)
                std::printf("  %6.1f dB at %.1f kHz", EchoAfterRelease(core, kLiftOff, bars, rate), rate / 1000);
            std::printf("\n");
        }
    }

    // The range need only touch 72 to 76, and then both sweeps are printed: a run of 76 alone
    // shows 72 as well. This returns from main, so a table added below would be skipped for other
    // notes.
    if (first > 76 || last < 72)
        return EXIT_SUCCESS;
    std::printf("\nSweeps over silence: centroid's smallest rise over the last 0.75 s, its largest climb above the "
                "first quarter second, its last quarter second; level below 2 kHz.\n");
    for (const std::uint8_t key : {std::uint8_t{72}, std::uint8_t{76}})
        for (const double rate : {44100.0, 48000.0, 96000.0})
        {
            const Sweep sweep = MeasureSweep(core, key, rate);
            std::printf("%3d at %5.1f kHz: last rise %7.0f Hz, climb %7.0f Hz, end %7.0f Hz, below 2 kHz %6.1f dB\n",
                        key, rate / 1000, sweep.lastRise, sweep.firstRise, sweep.endCentroid, sweep.below2kHz);
        }
    return EXIT_SUCCESS;
}
