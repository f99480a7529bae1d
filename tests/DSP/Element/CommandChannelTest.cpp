/*
 * Checks how commands travel from the UI side to the audio side and back. Post hands a command
 * over, ExecuteWaiting runs its audio half, and ServiceUI runs its UI half, while the host's
 * liveCommands shows which commands still exist. LoggingCommand writes each half into a shared
 * Log, so the tests can compare order and counts. When the host reports that audio is stopped, the
 * calling thread does both halves itself.
 */
#include "DSP/Element/CommandChannel.h"

#include "DSP/Element/ElementCommand.h"
#include "Support/Common/HeapCallCounter.h"
#include "Support/Common/LockCallCounter.h"
#include "Support/Element/FakeElementHost.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

namespace DSP
{
namespace
{

struct Log
{
    std::vector<int> audio;
    std::vector<int> ui;
};

// Sets what the two halves return: false from Execute ends a command before its UI half, and true
// from ExecuteUI sends it round again.
enum class Life
{
    AudioHalfOnly,
    OneRoundTrip,
    Circulating
};

class LoggingCommand : public ElementCommand
{
public:
    LoggingCommand(Log& log, int id, Life life) : m_log(log), m_id(id), m_life(life) {}

    bool Execute() override
    {
        m_log.audio.push_back(m_id);
        return m_life != Life::AudioHalfOnly;
    }

    bool ExecuteUI() override
    {
        m_log.ui.push_back(m_id);
        return m_life == Life::Circulating;
    }

private:
    Log& m_log;
    int m_id;
    Life m_life;
};

std::vector<int> CountTo(int count)
{
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

struct Commands : testing::Test
{
    void Post(int id, Life life = Life::OneRoundTrip)
    {
        channel->Post(std::make_unique<LoggingCommand>(log, id, life));
    }

    // The channel is declared last and so destroyed first, while the host and the log that its
    // remaining commands refer to still exist.
    Testing::FakeElementHost host;
    Log log;
    std::unique_ptr<CommandChannel> channel = std::make_unique<CommandChannel>(host, "Test");
};

using CommandsAcrossThreads = Commands;

TEST_F(Commands, WithoutAudioBothHalvesRunAtOnce)
{
    Post(1, Life::AudioHalfOnly);
    Post(2);
    EXPECT_EQ(log.audio, (std::vector{1, 2}));
    EXPECT_EQ(log.ui, std::vector{2});
    EXPECT_TRUE(host.liveCommands.empty());
}

TEST_F(Commands, WhatWasQueuedBeforeAudioStoppedRunsFirst)
{
    host.audioRunning = true;
    Post(1);
    Post(2);
    EXPECT_TRUE(log.audio.empty());

    host.audioRunning = false;
    Post(3);
    channel->ServiceUI();
    EXPECT_EQ(log.audio, (std::vector{1, 2, 3}));
    EXPECT_TRUE(host.liveCommands.empty());
}

TEST_F(Commands, AMeterCirculatesUntilItIsCancelled)
{
    host.audioRunning = true;
    Post(7, Life::Circulating);
    for (int trip = 0; trip < 2; ++trip)
    {
        // The second call finds nothing, because the command is waiting for its UI half. Each trip
        // therefore adds one entry to both logs.
        channel->ExecuteWaiting();
        channel->ExecuteWaiting();
        channel->ServiceUI();
    }
    host.audioRunning = false;
    // With audio stopped, ServiceUI runs one further round and returns, although the command stays
    // in circulation.
    channel->ServiceUI();
    EXPECT_EQ(log.audio.size(), 3u);
    EXPECT_EQ(log.ui.size(), 3u);

    (*host.liveCommands.begin())->m_bCancel = true;
    // A cancelled command still gets its audio half, but its UI half is skipped and it is
    // destroyed.
    channel->ServiceUI();
    EXPECT_EQ(log.audio.size(), 4u);
    EXPECT_EQ(log.ui.size(), 3u);
    EXPECT_TRUE(host.liveCommands.empty());
}

TEST_F(Commands, AFloodKeepsItsOrderAndTheAudioSideNeverAllocates)
{
    constexpr int kBurst = 700;
    host.audioRunning = true;
    // Without this reserve, the log's own growth inside Execute would be counted as heap calls of
    // the audio side.
    log.audio.reserve(3 * kBurst);
    for (int id = 0; id < 3 * kBurst;)
    {
        for (int i = 0; i < kBurst; ++i)
            Post(id++);
        const Testing::HeapCallCounter heap;
        channel->ExecuteWaiting();
        EXPECT_EQ(heap.Count(), 0u);
    }
    channel->ServiceUI();
    EXPECT_EQ(log.ui, CountTo(3 * kBurst));
}

TEST_F(Commands, DestructionFinishesWhatIsLeftInBothQueues)
{
    host.audioRunning = true;
    Post(1);
    channel->ExecuteWaiting();
    // Command 1 now waits for its UI half and command 2 for its audio half. Destroying the channel
    // releases both without executing command 2.
    Post(2);
    channel.reset();
    EXPECT_EQ(log.audio, std::vector{1});
    EXPECT_TRUE(host.liveCommands.empty());
}

// Both rings grow while the audio thread drains them, and it never takes a lock for that: it waits for nobody.
TEST_F(CommandsAcrossThreads, NoneIsLostOrOvertakenAndTheAudioSideTakesNoLock)
{
    constexpr int kCount = 20000;
    host.audioRunning = true;
    std::size_t audioLocks = 0;
    std::jthread audio([this, &audioLocks](const std::stop_token& stop) {
        const Testing::LockCallCounter locks;
        while (!stop.stop_requested())
            channel->ExecuteWaiting();
        audioLocks = locks.Count();
    });
    for (int id = 0; id < kCount; ++id)
    {
        Post(id);
        // Serving the UI side this rarely lets finished commands pile up on their way back.
        if (id % 1500 == 0)
            channel->ServiceUI();
    }
    // The audio thread must still be running here, since commands that wait for their audio half
    // could not finish otherwise.
    while (!host.liveCommands.empty())
        channel->ServiceUI();
    // Assigning an empty jthread requests a stop and joins, so audioLocks and log.audio can be
    // read without a race.
    audio = {};

    EXPECT_EQ(log.audio, CountTo(kCount));
    EXPECT_EQ(log.ui, CountTo(kCount));
    if (Testing::LockCallCounter::IsAvailable())
    {
        EXPECT_EQ(audioLocks, 0u);
    }
}

TEST(CommandFifo, AFullRingRefusesOrGrowsInOrder)
{
    Log log;
    std::vector<LoggingCommand> commands(5, {log, 0, Life::OneRoundTrip});
    for (const auto whenFull : {CommandFifo::WhenFull::Refuse, CommandFifo::WhenFull::Grow})
    {
        CommandFifo fifo("Test", 4, whenFull);
        ElementCommand* popped = nullptr;
        // Two pushes and pops move the ring's positions forward, so the pushes that follow wrap
        // around its end and growth has to keep a wrapped sequence in order.
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(fifo.Push(nullptr) && fifo.Pop(popped));

        std::size_t accepted = 0;
        for (LoggingCommand& command : commands)
            accepted += fifo.Push(&command);
        // A ring of 4 that refuses holds 3 commands, as one slot stays free.
        EXPECT_EQ(accepted, whenFull == CommandFifo::WhenFull::Grow ? 5u : 3u);
        for (std::size_t i = 0; i < accepted; ++i)
            EXPECT_TRUE(fifo.Pop(popped) && popped == &commands[i]);
        EXPECT_FALSE(fifo.Pop(popped));
    }
}

} // namespace
} // namespace DSP
