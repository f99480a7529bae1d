/*
 * Replays each target's seeds under GoogleTest: a seed has to be accepted, then 25 copies with one
 * byte overwritten and 25 cut short are run, whatever they return.
 */
#include "Target.h"

#include <gtest/gtest.h>

#include <random>

using Corpus = testing::TestWithParam<Fuzz::TargetInfo>;

// Damage may be accepted or refused; the sanitizers and the targets' own checks are what fail it.
TEST_P(Corpus, SeedsAreAcceptedAndDamagedCopiesDoNoHarm)
{
    constexpr int kCopiesOfEachSeed = 25;
    const auto pTarget = GetParam().make();
    // A fixed seed repeats the same damage in every run.
    std::minstd_rand random(1);

    for (const Fuzz::Bytes& seed : pTarget->MakeSeeds())
    {
        ASSERT_TRUE(pTarget->Run(seed));
        for (int copy = 0; copy < kCopiesOfEachSeed; ++copy)
        {
            Fuzz::Bytes damaged = seed;
            damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
            pTarget->Run(damaged);
            // At least one byte is cut off: ten bytes leave 0 to 9.
            pTarget->Run(Fuzz::Input(seed).first(random() % seed.size()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Corpus, testing::ValuesIn(Fuzz::AllTargets()),
                         [](const auto& target) { return target.param.name; });
