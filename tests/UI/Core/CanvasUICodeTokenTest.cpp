#include "UI/Core/CanvasUICodeToken.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace
{

struct BracketingToken : UI::CanvasUICodeToken
{
    Util::CriticalSection* GetCriticalSection() override { return nullptr; }
    void OnEnter() override { trace += '('; }
    void OnLeave() override { trace += ')'; }

    std::string trace;
};

// Taken for a nested entry, the second thread's would run without the lock, and might be left to unlock the first's.
TEST(CanvasUICodeTokenThreads, EntriesNestOnlyWithinAThread)
{
    const auto token = std::make_shared<BracketingToken>();
    {
        const UI::UICodeScope outer(token);
        const UI::UICodeScope inner(token);
        EXPECT_EQ(token->trace, "(");
        std::thread([&] { const UI::UICodeScope other(token); }).join();
        EXPECT_EQ(token->trace, "(()");
    }
    EXPECT_EQ(token->trace, "(())");
}

} // namespace
