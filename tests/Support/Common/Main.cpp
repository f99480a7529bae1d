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

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new SandboxPerTest);
    return RUN_ALL_TESTS();
}
