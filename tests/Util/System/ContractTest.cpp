/*
 * Counts how many times a condition runs to pin down the contract macros with checks on and off.
 * The first test holds for both settings; the preprocessor then chooses between the death test and
 * the test for a build without checks.
 */
#include "Util/System/Contract.h"

#include <gtest/gtest.h>

namespace
{

int g_evaluations = 0;

bool Counted(bool value)
{
    ++g_evaluations;
    return value;
}

} // namespace

TEST(Contract, AKeptOneLetsTheCodeGoOnAndTestsItsConditionOnce)
{
    g_evaluations = 0;
    FRACTAVO_EXPECT(Counted(true));
    EXPECT_TRUE(FRACTAVO_HOLDS(Counted(true)));
    // With checks on, both macros run the condition, giving 2; with checks off, only the guard
    // does, giving 1.
    EXPECT_EQ(g_evaluations, Util::kContractsChecked ? 2 : 1);
}

#if FRACTAVO_CONTRACTS

TEST(ContractDeathTest, ABrokenOneNamesItselfAndAborts)
{
    EXPECT_DEATH(FRACTAVO_EXPECT(Counted(false)), "broken contract: Counted\\(false\\)");
    EXPECT_DEATH(static_cast<void>(FRACTAVO_HOLDS(1 + 1 == 3)),
                 "ContractTest.cpp:[0-9]+: broken contract: 1 \\+ 1 == 3");
}

#else

TEST(Contract, TheProductDropsAnExpectationAndTakesTheSafeWayOutOfAGuard)
{
    g_evaluations = 0;
    FRACTAVO_EXPECT(Counted(false));
    EXPECT_EQ(g_evaluations, 0);
    EXPECT_FALSE(FRACTAVO_HOLDS(Counted(false)));
    EXPECT_EQ(g_evaluations, 1);
}

#endif
