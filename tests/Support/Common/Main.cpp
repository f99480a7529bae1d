#include "Support/Common/Sandbox.h"

#include <gtest/gtest.h>

namespace
{

class SandboxPerTest : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { Testing::Sandbox::Enter(); }
    void OnTestEnd(const testing::TestInfo&) override { Testing::Sandbox::Leave(); }
};

} // namespace

// Fontconfig keeps parts of its configuration behind offsets, which the leak checker does not take for pointers.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() // NOLINT: the checker's own name
{
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new SandboxPerTest);
    return RUN_ALL_TESTS();
}
