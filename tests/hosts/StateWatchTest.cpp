#include "lv2/StateWatch.h"

#include <gtest/gtest.h>

using Host::LV2::StateWatch;

namespace
{

/// As a save lays it out: the length of the bank's record, its header (magic, version, build, format), the bank's
/// magic, the slot shown, then the gestures and the preset's record.
StateWatch::Chunk SavedChunk(uint32_t shownSlot, uint8_t gesture = 0)
{
    StateWatch::Chunk chunk;
    for (const uint32_t word : {64u, 0xD00DCFDDu, 1u, 2u, 12u, 0x3B643C6Du, shownSlot, 128u, 0u})
    {
        for (int byte = 0; byte < 4; ++byte)
            chunk.push_back(static_cast<uint8_t>(word >> (8 * byte)));
    }
    chunk.push_back(gesture);
    return chunk;
}

struct Watched
{
    std::optional<StateWatch::Chunk> saved = SavedChunk(0);
    StateWatch watch;
    StateWatch::Clock::time_point now{};

    StateWatch::Save Save()
    {
        return [this] { return saved; };
    }

    /// Whether the next look found a change.
    bool Look()
    {
        now += StateWatch::kInterval;
        watch.Look(Save(), StateWatch::When::Due, now);
        return watch.TakeChange();
    }
};

TEST(StateWatch, OnlyWhatTheHostKeepsCountsAsAChangeNotTheSlotShown)
{
    struct Case
    {
        const char* what;
        StateWatch::Chunk next;
        bool changed;
    };
    StateWatch::Chunk foreign = SavedChunk(0);
    foreign[4] = 0;
    const Case cases[] = {
        {"the same", SavedChunk(0), false},
        {"another slot shown", SavedChunk(61), false},
        {"every byte of the slot", SavedChunk(0xFFFFFFFF), false},
        {"an edited gesture", SavedChunk(0, 1), true},
        {"an edited gesture and another slot", SavedChunk(5, 1), true},
        {"a chunk of another form", foreign, true},
    };
    for (const Case& c : cases)
    {
        Watched watched;
        watched.watch.AssumeHostHolds(watched.Save());
        watched.saved = c.next;
        EXPECT_EQ(watched.Look(), c.changed) << c.what;
        EXPECT_FALSE(watched.Look()) << c.what << ": told once";
    }
}

TEST(StateWatch, WhenTheSaveAfterTheHostsLoadFailsTheNextSaveIsTakenAsTheHostsAndLaterEditsAreTold)
{
    for (const bool loading : {true, false})
    {
        Watched watched;
        watched.watch.AssumeHostHolds(watched.Save());
        watched.saved = SavedChunk(0, 1);
        ASSERT_TRUE(watched.Look());

        watched.saved.reset();
        if (loading)
            watched.watch.LoadForHost(watched.Save(), [] { return true; });
        else
            watched.watch.AssumeHostHolds(watched.Save());
        EXPECT_FALSE(watched.Look()) << "a failing save is no change";

        watched.saved = SavedChunk(3, 2);
        EXPECT_FALSE(watched.Look()) << "the host holds what the load gave, which no save could tell";
        watched.saved = SavedChunk(3, 4);
        EXPECT_TRUE(watched.Look());
    }
}

} // namespace
