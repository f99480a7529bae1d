#include "Support/X11/ChildProcess.h"
#include "Support/Common/Watchdog.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace std::chrono_literals;

// As Xvfb does now and then, when the request comes just before it goes to sleep. Waiting for it hung the test.
TEST(ChildProcess, OneThatSleepsThroughTheRequestToEndIsKilled)
{
    const Testing::Watchdog watchdog(30s, "stopping a program that ignores SIGTERM");
    pid_t pid = 0;
    {
        Testing::ChildProcess child({"sh", "-c", "trap '' TERM; echo $$; exec sleep 600"});
        // Its number comes once it ignores the signal, which its program inherits.
        while (!child.Collect() && !child.GetOutput().ends_with('\n'))
            std::this_thread::sleep_for(1ms);
        pid = std::stoi(child.GetOutput());
    }
    EXPECT_NE(kill(pid, 0), 0);
}
