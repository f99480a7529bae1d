// Plays one case of the benchmark under callgrind, which counts the instructions of the stretch that matters and
// nothing else. Counts repeat exactly, however busy the machine is. `make bench` runs it as
//
//     valgrind --tool=callgrind --collect-atstart=no fractavo-count CASE
//
// and divides what callgrind collected by the frames that this prints.

#include "Session.h"
#include "Support/Common/Sandbox.h"

#include <valgrind/callgrind.h>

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

/// Counts what `work` does, and only that.
void Collect(const auto& work)
{
    CALLGRIND_TOGGLE_COLLECT;
    work();
    CALLGRIND_TOGGLE_COLLECT;
}

/// Two bars with `note` held from the start, or with none. Answers the frames played.
uint32_t PlayNote(std::optional<uint8_t> note)
{
    Session session;
    if (note)
        session.Press(*note);
    Collect([&] {
        for (uint32_t block = 0; block < kBars * kBarBlocks; ++block)
            session.PlayBlock();
    });
    return kBars * kBarFrames;
}

/// Answers 1: creation counts per instance.
uint32_t CreateInstances(size_t count)
{
    std::deque<Session> sessions;
    Collect([&] { sessions.emplace_back(); });
    for (size_t further = 1; further < count; ++further)
        Collect([&] { sessions.emplace_back(); });
    return static_cast<uint32_t>(count);
}

struct Case
{
    const char* name;
    uint32_t (*play)();
};

constexpr std::array kCases{
    Case{"first-instance", [] { return CreateInstances(1); }},
    Case{"idle", [] { return PlayNote(std::nullopt); }},
    Case{"note-60", [] { return PlayNote(60); }},
    Case{"note-69", [] { return PlayNote(69); }},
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
            std::printf("frames %u\n", frames);
            return EXIT_SUCCESS;
        }
    }
    std::fputs("usage: fractavo-count first-instance|idle|note-60|note-69\n", stderr);
    return EXIT_FAILURE;
}
