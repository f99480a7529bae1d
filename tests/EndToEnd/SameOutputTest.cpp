// Work on speed must leave every output sample as it was, and the output must not depend on how the host cuts its
// blocks. These renders play every gesture of the default bank, a bank with every effect on and the demo. In blocks of
// 128 each is compared with a digest stored beside this file; a change of sound that is meant stores them anew:
// `make digests`. Cut in any other way, each must give the same digest as in blocks of 128.

#include "Support/Host/Performance.h"
#include "Support/Model/EveryEffectBank.h"
#include "Support/Model/ModelRig.h"
#include "demo/DemoNotes.h"
#include "demo/DrumLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>

using namespace Testing;

namespace
{

constexpr uint8_t kFirstNote = 48, kLastNote = 83;
constexpr uint32_t kLongestCut = 8192;

/// Host blocks of a length that a test can name.
struct Blocks
{
    const char* name;
    const char* testName;
    BlockSizes sizes;
};

void PrintTo(const Blocks& blocks, std::ostream* out)
{
    *out << blocks.name;
}

const Blocks kStored = {"blocks of 128", "InBlocksOf128", [](uint32_t) { return 128u; }};

Blocks Fixed(const char* name, const char* testName, uint32_t frames)
{
    return {name, testName, [frames](uint32_t) { return frames; }};
}

/// The same draws for every render of a run, from FRACTAVO_CUT_SEED when it is set.
uint32_t CutSeed()
{
    static const uint32_t seed = [] {
        const char* given = std::getenv("FRACTAVO_CUT_SEED");
        return given ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    }();
    return seed;
}

/// From 1 to kLongestCut frames each, the same lengths in each render.
BlockSizes RandomCuts()
{
    auto draw = std::make_shared<std::mt19937>();
    return [draw](uint32_t block) {
        if (block == 0)
            draw->seed(CutSeed());
        return std::uniform_int_distribution<uint32_t>(1, kLongestCut)(*draw);
    };
}

const Blocks kCuts[] = {
    Fixed("blocks of 1", "InBlocksOf1", 1),          Fixed("blocks of 7", "InBlocksOf7", 7),
    Fixed("blocks of 97", "InBlocksOf97", 97),       Fixed("blocks of 1000", "InBlocksOf1000", 1000),
    Fixed("blocks of 4096", "InBlocksOf4096", 4096), {"random cuts", "InRandomCuts", RandomCuts()},
};

using Digests = std::map<std::string, std::string>;

/// FNV-1a over the bytes of both channels, which is enough to tell any changed sample.
std::string DigestOf(const Stereo& audio)
{
    uint64_t hash = 0xcbf29ce484222325;
    for (const std::vector<float>& channel : audio)
        for (const float sample : channel)
            for (const auto byte : std::bit_cast<std::array<uint8_t, sizeof sample>>(sample))
                hash = (hash ^ byte) * 0x100000001b3;
    std::array<char, 17> text;
    std::snprintf(text.data(), text.size(), "%016" PRIx64, hash);
    return text.data();
}

/// Gestures that move at random draw from the process's one generator, so each render starts it afresh.
Host::Instance FreshInstance()
{
    constexpr unsigned kSeedAtStart = 1;
    std::srand(kSeedAtStart);
    return Host::Instance(BuiltCore(), {});
}

Stereo Loop(int bars)
{
    return Demo::MakeDrumLoop(kSampleRate, Demo::kDemoTempo, bars);
}

/// Each note is held for a bar from the second beat on, and its tail has a bar to fade.
Digests RenderDefaultBank(const BlockSizes& sizes)
{
    const Stereo loop = Loop(2);
    Digests digests;
    for (uint8_t note = kFirstNote; note <= kLastNote; ++note)
    {
        Host::Instance instance = FreshInstance();
        instance.Start();
        const Stereo output = Perform(instance, loop, HeldNote(note, kBeat + 100, 5 * kBeat + 100), sizes);
        digests["default gesture " + std::to_string(note)] = DigestOf(output);
    }
    return digests;
}

/// At this tempo a bar lasts no whole number of samples, and the repeats read the recording between its samples, at a
/// pace a little off one sample per sample. The lines of the grid fall between samples too, and off the engine's steps
/// of 32: the plain roll fades out towards such a line at its release, and the generator starts on one, with echoes,
/// also together with a repeating gesture that uses a delay of its own.
Digests RenderAtAnUnevenTempo(const BlockSizes& sizes)
{
    constexpr double kUnevenTempo = 123.0;
    const Stereo loop = Loop(2);
    const auto render = [&](std::span<const Host::MidiEvent> events) {
        Host::Instance instance = FreshInstance();
        instance.Start();
        return DigestOf(Perform(instance, loop, events, sizes, kUnevenTempo));
    };
    Digests digests;
    for (const uint8_t note : {48, 58, 61, 75})
        digests["default gesture " + std::to_string(note) + " at 123 BPM"] =
            render(HeldNote(note, kBeat + 100, 5 * kBeat + 100));

    constexpr uint8_t kGenerator = 82, kRepeats = 60;
    std::vector<Host::MidiEvent> together = HeldNote(kGenerator, kBeat + 100, 5 * kBeat + 100);
    std::ranges::copy(HeldNote(kRepeats, kBeat + 200, 5 * kBeat + 200), std::back_inserter(together));
    std::ranges::sort(together, {}, &Host::MidiEvent::offset);
    digests["default gestures 82 and 60 from one line at 123 BPM"] = render(together);
    return digests;
}

Digests RenderEveryEffect(const BlockSizes& sizes)
{
    Host::Instance instance = FreshInstance();
    if (!LoadModelState(instance, ModelStateOf(EveryEffectBank())))
        ADD_FAILURE() << "the core refused the bank";
    instance.Start();
    std::vector<Host::MidiEvent> events = HeldNote(kEveryEffectStutterNote, kBeat + 100, 5 * kBeat);
    std::ranges::copy(HeldNote(kEveryEffectGeneratorNote, 2 * kBeat, 6 * kBeat), std::back_inserter(events));
    return {{"every effect", DigestOf(Perform(instance, Loop(2), events, sizes))}};
}

Digests RenderDemo(const BlockSizes& sizes)
{
    const auto framesOf = [](double beats) { return static_cast<uint32_t>(beats * kBeat); };
    std::vector<Host::MidiEvent> events;
    for (const Demo::Note& note : Demo::kDemoNotes)
        std::ranges::copy(HeldNote(note.key, framesOf(note.start), framesOf(note.start + note.length)),
                          std::back_inserter(events));

    Host::Instance instance = FreshInstance();
    instance.Start();
    return {{"demo", DigestOf(Perform(instance, Loop(Demo::kDemoBars), events, sizes))}};
}

std::string StoredDigestsPath()
{
    return FRACTAVO_RENDER_DIGESTS;
}

Digests ReadStored()
{
    Digests digests;
    std::ifstream file(StoredDigestsPath());
    for (std::string line; std::getline(file, line);)
        if (const size_t bar = line.rfind(" | "); bar != std::string::npos)
            digests[line.substr(0, bar)] = line.substr(bar + 3);
    return digests;
}

void Store(const Digests& digests)
{
    std::ofstream file(StoredDigestsPath(), std::ios::trunc);
    for (const auto& [name, digest] : digests)
        file << name << " | " << digest << '\n';
}

bool Refreshing()
{
    return std::getenv("FRACTAVO_REFRESH_DIGESTS") != nullptr;
}

using Render = Digests (*)(const BlockSizes& sizes);

/// Each render in blocks of 128, made once for all the tests that compare with it.
const Digests& InBlocksOf128(Render render)
{
    static std::map<Render, Digests> made;
    if (!made.contains(render))
        made[render] = render(kStored.sizes);
    return made[render];
}

class SameOutput : public testing::TestWithParam<Blocks>
{
};

TEST_P(SameOutput, RendersSoundAsTheyDid)
{
    const Digests stored = ReadStored();
    Digests refreshed;
    for (const Render render : {RenderDefaultBank, RenderAtAnUnevenTempo, RenderEveryEffect, RenderDemo})
    {
        for (const auto& [what, digest] : InBlocksOf128(render))
        {
            const std::string name = what + ", " + GetParam().name;
            if (Refreshing())
                refreshed[name] = digest;
            else if (!stored.contains(name))
                ADD_FAILURE() << name << ": no digest is stored; run `make digests`";
            else
                EXPECT_EQ(digest, stored.at(name)) << name << " sounds other than it did";
        }
    }
    if (Refreshing())
        Store(refreshed);
}

INSTANTIATE_TEST_SUITE_P(Cuts, SameOutput, testing::Values(kStored),
                         [](const auto& info) { return std::string(info.param.testName); });

class SameOutputInOtherCuts : public testing::TestWithParam<Blocks>
{
protected:
    static void Check(Render render)
    {
        for (const auto& [what, digest] : render(GetParam().sizes))
        {
            EXPECT_EQ(digest, InBlocksOf128(render).at(what))
                << what << " sounds other in " << GetParam().name << " than in " << kStored.name
                << " (FRACTAVO_CUT_SEED=" << CutSeed() << ")";
        }
    }
};

TEST_P(SameOutputInOtherCuts, DefaultGestures)
{
    Check(RenderDefaultBank);
}

TEST_P(SameOutputInOtherCuts, DefaultGesturesAtAnUnevenTempo)
{
    Check(RenderAtAnUnevenTempo);
}

TEST_P(SameOutputInOtherCuts, EveryEffect)
{
    Check(RenderEveryEffect);
}

TEST_P(SameOutputInOtherCuts, Demo)
{
    Check(RenderDemo);
}

INSTANTIATE_TEST_SUITE_P(Cuts, SameOutputInOtherCuts, testing::ValuesIn(kCuts),
                         [](const auto& info) { return std::string(info.param.testName); });

/// A short session drawn from a seed: its rate, tempo, a loop in that tempo or in another, and one to four notes of the
/// default bank, each begun after the last ended or while it still sounds.
struct Session
{
    float rate;
    double tempo;
    Stereo input;
    std::vector<Host::MidiEvent> events;
    uint32_t longestCut;
    std::vector<uint8_t> bank; ///< the model's state to load first, or none for the default bank
};

Session DrawSession(uint32_t seed)
{
    std::mt19937 draw(seed);
    const auto between = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(draw); };
    const auto real = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(draw); };

    Session session;
    session.rate = std::array{44100.f, 48000.f, 96000.f}[between(0, 2)];
    session.tempo = between(0, 1) == 1 ? std::round(real(60, 200)) : std::round(real(60, 200) * 100) / 100;
    const auto length = static_cast<uint32_t>(session.rate * 6);
    const double loopTempo = between(0, 1) == 1 ? session.tempo : Demo::kDemoTempo;
    session.input = Demo::MakeDrumLoop(session.rate, loopTempo, 4);
    for (std::vector<float>& channel : session.input)
        channel.resize(length);

    const int notes = between(1, 4);
    auto next = static_cast<uint32_t>(between(0, static_cast<int>(session.rate)));
    for (int n = 0; n < notes && next < length - 1; ++n)
    {
        const auto note = static_cast<uint8_t>(between(kFirstNote, kLastNote));
        const uint32_t on = next;
        const uint32_t off = std::min(length - 1, on + between(100, static_cast<int>(session.rate * 2)));
        std::ranges::copy(HeldNote(note, on, off), std::back_inserter(session.events));
        const bool overlapping = between(0, 1) == 0;
        next = overlapping ? on + between(1, static_cast<int>(off - on)) : off + between(0, 2000);
    }
    std::ranges::stable_sort(session.events, {}, &Host::MidiEvent::offset);
    session.longestCut = between(0, 1) == 1 ? 300 : kLongestCut;
    return session;
}

std::string NotesOf(const Session& session)
{
    std::string notes;
    for (const Host::MidiEvent& event : session.events)
        notes +=
            (event.status == 0x90 ? " +" : " -") + std::to_string(event.data1) + " at " + std::to_string(event.offset);
    return notes;
}

Stereo Play(const Session& session, const BlockSizes& sizes)
{
    constexpr unsigned kSeedAtStart = 1;
    std::srand(kSeedAtStart);
    Host::Instance instance(BuiltCore(), {.sampleRate = session.rate});
    if (!session.bank.empty() && !LoadModelState(instance, session.bank))
        ADD_FAILURE() << "the core refused the bank";
    instance.Start();
    return Perform(instance, session.input, session.events, sizes, session.tempo, 0, session.rate);
}

// In the default bank the gestures that move at random lock the right channel to the left one's slice, and there the
// right one draws a number that it does not use. Unlocked, each channel draws and uses its own slice, and the two draw
// in the order of their samples wherever the host cuts. "Dice" stays as it is on a key of its own, so that a session
// can go from the one way of drawing to the other, with draws still owed for slices that the right channel passed over.
constexpr uint8_t kDice = 54, kGhostNotes = 71, kLockedDice = kLastNote + 1;

std::vector<uint8_t> BankWhereBothChannelsDraw()
{
    using namespace DSP::Fractavo;
    const GestureParamAddress lock{ElementType::Stutter, StutterElement::Position, DSP::ElementParamInfo::Type::Bool,
                                   PositionParam::LeftRightLock};
    ModelRig rig;
    Model::Bank bank = rig.gestures.GetBank();
    bank[kLockedDice] = bank[kDice];
    for (const uint8_t note : {kDice, kGhostNotes})
        if (!bank[note].SetParam(lock, 0.0f))
            ADD_FAILURE() << "gesture " << int{note} << " has no lock to switch off";
    return ModelStateOf(bank);
}

/// A session drawn as above, of which each key plays the default bank's gesture or, as it falls, one of the random
/// ones above.
Session DrawSessionWhereBothChannelsDraw(uint32_t seed)
{
    static const std::vector<uint8_t> bank = BankWhereBothChannelsDraw();
    constexpr std::array kRandom = {kDice, kGhostNotes, kLockedDice};
    Session session = DrawSession(seed);
    session.bank = bank;
    std::mt19937 draw(seed * 7 + 2); // apart from the session's and the cuts' draws
    const auto between = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(draw); };
    std::map<uint8_t, uint8_t> keys;
    for (Host::MidiEvent& event : session.events)
    {
        if (!keys.contains(event.data1))
        {
            // The first one unlocked, so that every session plays a gesture of which both channels draw.
            const int random = keys.empty() ? between(0, 1) : between(-2, 2);
            keys[event.data1] = random >= 0 ? kRandom[random] : event.data1;
        }
        event.data1 = keys[event.data1];
    }
    return session;
}

/// Plays the session cut at random, from 1 frame to its longest cut, and in blocks of 128; the seed draws both.
void ExpectTheSameInCuts(uint32_t seed, Session (*drawSession)(uint32_t) = DrawSession)
{
    const Session session = drawSession(seed);
    auto draw = std::make_shared<std::mt19937>();
    const BlockSizes cuts = [draw, seed, longest = session.longestCut](uint32_t block) {
        if (block == 0)
            draw->seed(seed * 7 + 1); // apart from the session's own draws
        return std::uniform_int_distribution<uint32_t>(1, longest)(*draw);
    };
    const Stereo cut = Play(session, cuts);
    const Stereo stored = Play(session, kStored.sizes);
    for (size_t channel = 0; channel < cut.size(); ++channel)
    {
        const auto [here, there] = std::ranges::mismatch(cut[channel], stored[channel]);
        if (here != cut[channel].end())
        {
            ADD_FAILURE() << "the session of FRACTAVO_SESSION_SEED=" << seed << " differs in channel " << channel
                          << " from frame " << (here - cut[channel].begin()) << " by " << (*here - *there) << " ("
                          << session.rate << " Hz, " << session.tempo << " BPM, cuts up to " << session.longestCut
                          << " frames:" << NotesOf(session) << ")";
            return;
        }
    }
}

/// The sessions of FRACTAVO_SESSION_SEED and, with FRACTAVO_SESSIONS, as many from there on, if it is set.
bool PlayGivenSeeds(Session (*drawSession)(uint32_t))
{
    const char* given = std::getenv("FRACTAVO_SESSION_SEED");
    if (!given)
        return false;
    const auto first = static_cast<uint32_t>(std::strtoul(given, nullptr, 10));
    const char* many = std::getenv("FRACTAVO_SESSIONS");
    const uint32_t count = many ? static_cast<uint32_t>(std::strtoul(many, nullptr, 10)) : 1;
    for (uint32_t seed = first; seed != first + count; ++seed)
        ExpectTheSameInCuts(seed, drawSession);
    return true;
}

/// Sessions of several notes at other rates and tempi, cut at random, sound bit for bit as in blocks of 128: those
/// that once did not, and others drawn afresh in each run. FRACTAVO_SESSION_SEED plays one again, and with
/// FRACTAVO_SESSIONS as many from there on.
TEST(SameOutputInSessions, SoundAsInBlocksOf128)
{
    if (PlayGivenSeeds(DrawSession))
        return;

    // The sessions that once differed, and what they caught:
    // - 182, 448, 740: a repeat that read ahead of the write point (two), a gesture that stuck at the end of its
    //   length;
    // - 2590: a repeat level with the write point, a little faster than a sample per sample, heard the input that comes
    //   after the host's block;
    // - 5001644: the echoes' balance followed the progress of a call rather than of its segment at the end of a length;
    // - 5001371: a start on a line a hair before a sample let the right channel play the samples before it with what
    //   the left channel's start had loaded;
    // - 7006437: the noise's gate moved on after its sound ended only as far as the host's block went;
    // - 6003670: a restart on the line of a generator's start loaded its slot again for the second channel only,
    //   clearing the echoes wherever the first channel had stopped;
    // - 6002195: the channels took each other's random numbers where a block ended between a draw of the right one and
    //   a later draw of the left;
    // - 7023271: in "Random" steps the right channel took the left one's length before or after the left drew it anew,
    //   where the right one's step fell a sample before the left one's;
    // - 9005209: a gesture's start with nothing sounding before it cleared the echoes of the right channel before that
    //   channel had played up to the start, as far as the engine's chunk went.
    for (const uint32_t seed :
         {182u, 448u, 740u, 2590u, 5001644u, 5001371u, 7006437u, 6003670u, 6002195u, 7023271u, 9005209u})
        ExpectTheSameInCuts(seed);
    constexpr uint32_t kDrawn = 12;
    const uint32_t first = std::random_device{}();
    for (uint32_t seed = first; seed != first + kDrawn; ++seed)
        ExpectTheSameInCuts(seed);
}

/// The same with the random gestures of which both channels use their draws, in sessions drawn afresh in each run;
/// FRACTAVO_SESSION_SEED plays them as above.
TEST(SameOutputInSessions, WhereBothChannelsDrawSoundAsInBlocksOf128)
{
    if (PlayGivenSeeds(DrawSessionWhereBothChannelsDraw))
        return;
    // Once the channels took each other's numbers here, where a block ended between a draw of the right one and a later
    // draw of the left.
    ExpectTheSameInCuts(8002591u, DrawSessionWhereBothChannelsDraw);
    constexpr uint32_t kDrawn = 6;
    const uint32_t first = std::random_device{}();
    for (uint32_t seed = first; seed != first + kDrawn; ++seed)
        ExpectTheSameInCuts(seed, DrawSessionWhereBothChannelsDraw);
}

} // namespace
