#include "Support/Common/Watchdog.h"

#include <gtest/gtest.h>

#include <array>
#include <unistd.h>

using namespace std::chrono_literals;

namespace
{

/// As a test does that is stuck in a call that never returns.
void ReadAPipeThatNobodyWrites()
{
    std::array<int, 2> ends{};
    char byte = 0;
    if (pipe(ends.data()) == 0)
        static_cast<void>(read(ends[0], &byte, 1));
}

} // namespace

// It is what turns a test that hangs into one that fails, and says where.
TEST(WatchdogThreads, EndsAStuckTestAndSaysWhatItWasDoing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            const Testing::Watchdog watchdog(1s, "reading a pipe");
            ReadAPipeThatNobodyWrites();
        },
        "WatchdogThreads.EndsAStuckTestAndSaysWhatItWasDoing is stuck: no sign of life for 1 s while reading a pipe");
}

// Had it barked while the stage was on, it would have named the stage.
TEST(WatchdogThreads, SignsOfLifePutItOffAndAStageNamesWhatItIsAbout)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Testing::Watchdog watchdog(1s, "reading a pipe");
            {
                const Testing::Watchdog::Stage stage(watchdog, "busy");
                // Work that takes longer than the limit, and shows that it goes on.
                for (const auto end = std::chrono::steady_clock::now() + 1500ms;
                     std::chrono::steady_clock::now() < end;)
                {
                    watchdog.Pet();
                    std::this_thread::sleep_for(10ms);
                }
            }
            ReadAPipeThatNobodyWrites();
        },
        "no sign of life for 1 s while reading a pipe");
}
