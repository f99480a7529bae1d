// Plays one case of the benchmark under callgrind, which counts the instructions of the stretch that matters and
// nothing else: for the cases that play, the calls into the core for each block, without the copying and timing of
// the host around them. Counts repeat exactly, however busy the machine is. `make bench` runs it as
//
//     valgrind --tool=callgrind --collect-atstart=no fractavo-count CASE
//
// and divides what callgrind collected by the frames (or instances) that this prints.

#include "Session.h"
#include "Support/Common/Sandbox.h"
#include "Support/Model/EveryEffectBank.h"
#include "YardstickFilter.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT // without valgrind there is nothing to count, and nothing counts
#endif

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>

namespace Bench
{
namespace
{

constexpr uint32_t kBars = 2;
/// Whole blocks only: where the block does not divide the bar, this falls short of two bars by what is left of each.
constexpr uint32_t kFramesPlayed = kBars * kBarBlocks * kBlockSize;

/// Counts what `work` does, and only that.
void Collect(const auto& work)
{
    CALLGRIND_TOGGLE_COLLECT;
    work();
    CALLGRIND_TOGGLE_COLLECT;
}

/// Two bars with `notes` held from the start. Answers the frames played.
uint32_t PlayNotes(Session& session, std::initializer_list<uint8_t> notes)
{
    for (const uint8_t note : notes)
        session.Press(note);
    session.aroundCore = [] { CALLGRIND_TOGGLE_COLLECT; };
    for (uint32_t block = 0; block < kBars * kBarBlocks; ++block)
        session.PlayBlock();
    session.aroundCore = nullptr;
    return kFramesPlayed;
}

uint32_t PlayNote(std::optional<uint8_t> note)
{
    Session session;
    return note ? PlayNotes(session, {*note}) : PlayNotes(session, {});
}

uint32_t PlayEveryEffect()
{
    Session session;
    if (!Testing::LoadModelState(session.instance, Testing::ModelStateOf(Testing::EveryEffectBank())))
        std::abort();
    return PlayNotes(session, {Testing::kEveryEffectStutterNote, Testing::kEveryEffectGeneratorNote});
}

/// Counts the creation of one instance after `before` others, which stay. Answers 1: creation counts per instance.
uint32_t CreateInstanceAfter(size_t before)
{
    std::deque<Session> sessions(before);
    Collect([&] { sessions.emplace_back(); });
    return 1;
}

/// The yardstick of the timed cases, over both channels of two bars.
uint32_t PlayYardstick()
{
    std::array<YardstickFilter, 2> filters;
    Collect([&] {
        for (uint32_t block = 0; block < kBars * kBarBlocks; ++block)
            for (size_t channel = 0; channel < filters.size(); ++channel)
                filters[channel].Process(&Music()[channel][block % kBarBlocks * kBlockSize]);
    });
    return kFramesPlayed;
}

struct Case
{
    const char* name;
    uint32_t (*play)();
    const char* unit = "frame";
};

constexpr std::array kCases{
    Case{"first-instance", [] { return CreateInstanceAfter(0); }, "instance"},
    Case{"further-instance", [] { return CreateInstanceAfter(1); }, "instance"},
    Case{"yardstick", PlayYardstick},
    Case{"idle", [] { return PlayNote(std::nullopt); }},
    Case{"note-60", [] { return PlayNote(60); }},
    Case{"note-69", [] { return PlayNote(69); }},
    Case{"every-effect", PlayEveryEffect},
};

} // namespace
} // namespace Bench

int main(int argc, char** argv)
{
    for (const Bench::Case& entry : Bench::kCases)
    {
        if (argc == 2 && std::strcmp(argv[1], entry.name) == 0)
        {
            Testing::Sandbox::Enter();
            static_cast<void>(Bench::Music());
            const uint32_t frames = entry.play();
            Testing::Sandbox::Leave();
            std::printf("per %s %u\n", entry.unit, frames);
            return EXIT_SUCCESS;
        }
    }
    std::fputs("usage: fractavo-count first-instance|further-instance|yardstick|idle|note-60|note-69|every-effect\n",
               stderr);
    return EXIT_FAILURE;
}
