/*
 * Exercises the list of repeat lengths and the start and end marks that limit which of them are
 * used. Tests fill the list through Load or Add, change it, and compare a text that shows the
 * items and both marks at once. The choosing methods are then asked for lengths in samples, where
 * 1/4 is 22050, 1/8 is 11025 and 1/16 is 5512.5.
 */
#include "DSP/Fractavo/Gesture/XA_FV_LengthList.h"

#include "Util/Text/String.h"

#include <gtest/gtest.h>

namespace DSP::Fractavo
{
namespace
{

constexpr float kTempo = 120.0f;

ZevizevLength Item(const char* text)
{
    return ZevizevLength::FromString(text).Value();
}

struct LengthList : testing::Test
{
    void Load(std::initializer_list<const char*> items, std::uint32_t start, std::uint32_t end)
    {
        LengthSnapshot snapshot = {.startIndex = start, .endIndex = end};
        for (const char* item : items)
            snapshot.items[snapshot.count++] = Item(item);
        list.Load(snapshot, kTempo);
    }

    /// The items in order, with < after the start and > after the end.
    String Describe() const
    {
        std::vector<String> items;
        for (std::uint32_t i = 0; i < list.GetCount(); ++i)
            items.push_back(list.GetItem(i).ToString() + (i == list.GetStartIndex() ? "<" : "") +
                            (i == list.GetEndIndex() ? ">" : ""));
        return String::Join(", ", items);
    }

    XA_FV_LengthList list{44100.0f};
};

TEST_F(LengthList, TheRangeFollowsItsItemsThroughTheSort)
{
    // A new list already holds 1/8 with both marks on it; the second 1/16 is dropped as a
    // duplicate.
    for (const char* item : {"1/16", "1/4", "1/16"})
        list.Add(Item(item), XA_FV_LengthList::Sort::Yes, kTempo);
    EXPECT_EQ(Describe(), "1/4, 1/8<>, 1/16");

    // The end mark 99 is pulled back to the last item, 1/256, and follows it through the sort.
    Load({"1/512", "C2", "C2", "1/256"}, 0, 99);
    EXPECT_EQ(Describe(), "1/256>, C 2, 1/512<");
    // A pitch's length does not follow the tempo: C 2 stays near 337 samples while 1/256 halves
    // from about 345 to 172, so they swap.
    list.SortByDuration(240.0);
    EXPECT_EQ(Describe(), "C 2, 1/256>, 1/512<");
    EXPECT_NEAR(list.GetLengthSamples(ZevizevLength(69u), kTempo), 100.2269, 0.0001);
}

TEST_F(LengthList, RemovingAnEndCollapsesTheRangeButNeverEmptiesIt)
{
    // Losing a marked item moves its mark onto the other one; losing an item outside the range
    // only shifts the indices, and an absent item changes nothing.
    const std::pair<const char*, const char*> cases[] = {{"1/4", "1/2, 1/8, 1/16<>"},
                                                         {"1/16", "1/2, 1/4<>, 1/8"},
                                                         {"1/2", "1/4<, 1/8, 1/16>"},
                                                         {"1/64", "1/2, 1/4<, 1/8, 1/16>"}};
    for (const auto& [removed, expected] : cases)
    {
        Load({"1/2", "1/4", "1/8", "1/16"}, 1, 3);
        list.Remove(Item(removed), kTempo);
        EXPECT_EQ(Describe(), expected);
    }
    list.Solo(Item("1/32"), kTempo);
    list.Remove(Item("1/32"), kTempo);
    EXPECT_EQ(Describe(), "1/32<>");
}

TEST_F(LengthList, EveryWayOfChoosingStaysInABackwardRange)
{
    Load({"1/2", "1/4", "1/8", "1/16", "1/32"}, 3, 1);
    std::uint32_t index = 2;
    // Steps stop at the marks, here indices 1 and 3, whichever of them is the start.
    EXPECT_EQ(list.StepLengthSamples(5, index, kTempo), 5512.5);
    EXPECT_EQ(list.StepLengthSamples(-5, index, kTempo), 22050.0);
    // Closest runs from start to end, so fraction 0 is 1/16; GetLengthAtFraction counts from the
    // lower index, so 0.33 gives 1/4.
    EXPECT_EQ(list.GetClosestLengthSamples(-0.01, kTempo), 5512.5);
    EXPECT_EQ(list.GetClosestLengthSamples(0.3, kTempo), 11025.0);
    EXPECT_EQ(list.GetClosestLengthSamples(1.0, kTempo), 22050.0);
    EXPECT_EQ(list.GetLengthAtFraction(0.33, kTempo), 22050.0);
    EXPECT_EQ(list.GetLengthAtFraction(1.0, kTempo), 5512.5);

    list.SetEndIndex(3);
    EXPECT_EQ(list.GetClosestLengthSamples(0.7, kTempo), 5512.5);

    Load({}, UINT32_MAX, 0);
    EXPECT_EQ(list.GetClosestLengthSamples(0.5, kTempo) + list.GetLengthAtFraction(0.5, kTempo) +
                  list.StepLengthSamples(1, index, kTempo),
              0.0);
}

// The scale's logarithm falls a little short of exact, and so settles the points halfway between two lengths.
TEST_F(LengthList, AFractionHalfwayBetweenTwoLengthsTakesTheShorter)
{
    Load({"1/4", "1/8", "1/16"}, 0, 2);
    const std::pair<double, double> cases[] = {{0.25, 11025.0}, {0.75, 5512.5}};
    for (const auto& [fraction, length] : cases)
        EXPECT_EQ(list.GetClosestLengthSamples(fraction, kTempo), length) << fraction;
}

TEST_F(LengthList, NeighboursAreWeightedByNearness)
{
    Load({"1/4", "1/8", "1/16"}, 0, 0);
    // 13781.25 lies a quarter of the way from 1/8 up to 1/4. The marks play no part: both sit on
    // 1/4 here.
    const XA_FV_LengthList::Neighbours between = list.GetNeighbours(11025.0f * 1.25f, kTempo);
    EXPECT_TRUE(between.longer.Value() == Item("1/4") && between.shorter.Value() == Item("1/8"));
    EXPECT_EQ(between.longerWeight.Value(), 0.25f);
    EXPECT_EQ(between.shorterWeight.Value(), 0.75f);

    const XA_FV_LengthList::Neighbours beyond = list.GetNeighbours(10.0f, kTempo);
    EXPECT_TRUE(beyond.longer.Value() == Item("1/16") && beyond.shorter == beyond.longer);
    EXPECT_EQ(beyond.longerWeight.Value(), 1.0f);
}

} // namespace
} // namespace DSP::Fractavo
