#include "DSP/Toolbox/Blocks/DataTail.h"

#include <gtest/gtest.h>

namespace
{

using DSP::DataTail;
using Frames = std::vector<float>;

const float kRamp[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const float kOther[10] = {};
const float* const kStereo[] = {kOther, kRamp};

Frames Filled(const DataTail& tail)
{
    return {tail[1], tail[1] + tail.GetFilled()};
}

TEST(DataTail, KeepsTheNewestFramesInFrontOfTheNextBlock)
{
    DataTail tail;
    tail.Init({.channels = 2, .capacity = 4, .history = 3});
    tail.Append(kStereo, 4, 1);
    tail.Advance(0);
    EXPECT_EQ(Filled(tail), (Frames{0, 0, 0, 2, 3, 4, 5}));
    tail.Advance(4);
    EXPECT_EQ(Filled(tail), (Frames{3, 4, 5}));

    tail.SetBlockSize(10);
    tail.Append(kStereo, 10);
    tail.Consume(2);
    EXPECT_EQ(Filled(tail), (Frames{5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    tail.Consume(99);
    EXPECT_EQ(tail.GetFilled(), 0u);
}

TEST(DataTail, ChangingTheHistoryActsOnTheOldestFrames)
{
    DataTail tail;
    tail.Init({.channels = 2, .capacity = 2, .history = 4});
    tail.SetFilled(0);
    tail.Append(kStereo, 6);
    tail.SetHistory(2);
    EXPECT_EQ(Filled(tail), (Frames{3, 4, 5, 6}));

    const DataTail copy = tail;
    tail.SetHistory(5);
    tail.Reserve(3, 100);
    EXPECT_EQ(Filled(tail), (Frames{0, 0, 0, 3, 4, 5, 6}));
    EXPECT_EQ(tail[2][99], 0);
    EXPECT_EQ(Filled(copy), (Frames{3, 4, 5, 6}));
}

TEST(DataTail, RingKeepsTheLastFramesAndReadsAcrossItsEnd)
{
    DataTail ring(2, 8);
    ring.WriteCircular(kStereo, 3);
    ring.WriteCircular(kStereo, 10);

    Frames read(8);
    float* const onlyRight[] = {nullptr, read.data()};
    ring.ReadCircular(onlyRight, 7, -7, 1, 1);
    EXPECT_EQ(read, (Frames{0, 4, 5, 6, 7, 8, 9, 10}));
}

} // namespace
