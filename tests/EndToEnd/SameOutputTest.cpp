// Work on speed must leave every output sample as it was. These renders play every gesture of the default bank, a
// bank with every effect on and the demo, each cut into blocks in three ways, and compare a digest of each with the
// one stored beside this file. A change of sound that is meant stores them anew: `make digests`.

#include "Support/Host/Performance.h"
#include "Support/Model/EveryEffectBank.h"
#include "demo/DemoNotes.h"
#include "demo/DrumLoop.h"

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

using namespace Testing;

namespace
{

constexpr uint8_t kFirstNote = 48, kLastNote = 83;
constexpr uint32_t kCycleLength = 4096, kCycleStride = 1543; ///< an odd stride visits every length once per cycle

struct Blocks
{
    const char* name;
    const char* testName;
    BlockSizes sizes;
};

const Blocks kBlocks[] = {
    {"blocks of 128", "InBlocksOf128", [](uint32_t) { return 128u; }},
    {"blocks of 97", "InBlocksOf97", [](uint32_t) { return 97u; }},
    {"blocks of 1 to 4096", "InBlocksOf1To4096",
     [](uint32_t block) { return 1 + block * kCycleStride % kCycleLength; }},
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

class SameOutput : public testing::TestWithParam<Blocks>
{
protected:
    /// Compares each render with its stored digest, or stores it when refreshing.
    static void Check(const Digests& renders)
    {
        Digests stored = ReadStored();
        for (const auto& [what, digest] : renders)
        {
            const std::string name = what + ", " + GetParam().name;
            if (Refreshing())
                stored[name] = digest;
            else if (!stored.contains(name))
                ADD_FAILURE() << name << ": no digest is stored; run `make digests`";
            else
                EXPECT_EQ(digest, stored[name]) << name << " sounds other than it did";
        }
        if (Refreshing())
            Store(stored);
    }
};

TEST_P(SameOutput, DefaultGesturesSoundAsTheyDid)
{
    Check(RenderDefaultBank(GetParam().sizes));
}

TEST_P(SameOutput, EveryEffectSoundsAsItDid)
{
    Check(RenderEveryEffect(GetParam().sizes));
}

TEST_P(SameOutput, DemoSoundsAsItDid)
{
    Check(RenderDemo(GetParam().sizes));
}

INSTANTIATE_TEST_SUITE_P(Cuts, SameOutput, testing::ValuesIn(kBlocks),
                         [](const auto& info) { return std::string(info.param.testName); });

} // namespace
