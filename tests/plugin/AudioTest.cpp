#include "plugin/TestProduct.h"

#include <cmath>
#include <thread>

using namespace Testing;
using Blocks = PluginRig;
using Latency = PluginRig;
using PluginThreads = PluginRig;

constexpr uint32_t kAudio = FRACTAVO_THREAD_AUDIO;
constexpr uint32_t kUI = FRACTAVO_THREAD_UI;

TEST_F(Blocks, EachChunkOfALongBlockGetsItsOwnPositionAndEvents)
{
    const uint32_t events[5] = {};
    const uint32_t offsets[5] = {19999, 8191, 8192, 20000 + 8192, 5};
    FractavoMidiRecord midi{5, events, offsets};
    Call(FRACTAVO_OP_MIDI, kAudio, &midi);

    std::vector<double> exact;
    journal.duringProcess = [&] { exact.push_back(plugin->GetTransportExactSamplePosition().Value()); };
    FractavoTimeInfo time{.state = FRACTAVO_TRANSPORT_PLAYING, .samplePosition = -1000.5, .hasSamplePosition = true};
    Process(20000, &time);
    time.state = FRACTAVO_TRANSPORT_STOPPED;
    Process(8200, &time);

    const std::vector<Journal::Chunk> expected = {
        {8192, -1001, {8191, 5}}, {8192, 7191, {0}}, {3616, 15383, {3615}}, {8192, -1001, {}}, {8, -1001, {}}};
    EXPECT_EQ(journal.chunks, expected);
    EXPECT_EQ(exact, (std::vector{-1000.5, 7191.5, 15383.5, -1000.5, -1000.5}));
    EXPECT_FALSE(plugin->GetTransportSamplePosition().IsValid());
    EXPECT_FALSE(plugin->GetTransportExactSamplePosition().IsValid());
}

TEST_F(Blocks, SenselessTransportValuesCountAsAbsent)
{
    journal.duringProcess = [&] {
        checked_uint numerator, denominator;
        plugin->GetTransportTimeSignature(&numerator, &denominator);
        EXPECT_FALSE(numerator.IsValid());
        EXPECT_FALSE(plugin->GetTransportTempo().IsValid());
        EXPECT_FALSE(plugin->GetTransportSamplePosition().IsValid());
        EXPECT_FALSE(plugin->GetTransportExactSamplePosition().IsValid());
        EXPECT_EQ(plugin->GetTransportState(), FRACTAVO_TRANSPORT_STOPPED);
    };
    const FractavoTimeInfo time{
        .tempo = INFINITY, .state = 7, .timeSignatureNumerator = 4, .samplePosition = NAN, .hasSamplePosition = true};
    Process(16, &time);
}

TEST_F(Blocks, AudioCountsAsRunningUntilItTimesOutOrTheHostStopsIt)
{
    EXPECT_FALSE(plugin->IsAudioRunning());
    journal.duringProcess = [&] {
        EXPECT_TRUE(plugin->IsAudioRunning());
        EXPECT_FALSE(plugin->WasProcessingRecently());
        EXPECT_FALSE(plugin->IsOffAudioThread());
    };

    // Across the point where 32 bits of milliseconds wrap.
    clock.Advance(0xFFFFFF00u - static_cast<uint32_t>(clock.NowMs()));
    Process();
    EXPECT_TRUE(plugin->IsOffAudioThread());
    EXPECT_TRUE(plugin->IsAudioRunning());
    clock.Advance(2499);
    EXPECT_TRUE(plugin->IsAudioRunning());
    clock.Advance(1);
    EXPECT_FALSE(plugin->IsAudioRunning());

    Process();
    FractavoRunStateRecord stop{.starting = false, .suppress = true};
    Call(FRACTAVO_OP_RUN_STATE, kUI, &stop);
    EXPECT_TRUE(plugin->IsAudioRunning());
    stop.suppress = false;
    Call(FRACTAVO_OP_RUN_STATE, kUI, &stop);
    EXPECT_FALSE(plugin->IsAudioRunning());

    FractavoRunStateRecord start{.starting = true};
    Call(FRACTAVO_OP_RUN_STATE, kUI, &start);
    EXPECT_EQ(journal.resets, 1);
}

TEST_F(Blocks, OnlyANewFormatRebuildsAndEverySavedValueSurvives)
{
    Set(kGain, 2);
    Set(kStickyDepth, 0.75f);
    journal.amplifier.lock()->blob = {9, 8, 7};

    const auto first = journal.amplifier;
    SetRate(48000);
    EXPECT_FALSE(first.expired());
    SetRate(96000, kAudio);
    EXPECT_TRUE(first.expired());

    EXPECT_EQ(journal.amplifier.lock()->GetSampleRate(), 96000);
    EXPECT_EQ(journal.amplifier.lock()->blob[0], 9);
    EXPECT_EQ(Get(kStickyDepth), 0.75f);
    EXPECT_EQ(Process(), 2.0f);
}

TEST_F(Latency, WhileAudioRunsTheUIRoleLearnsAtItsNextIdle)
{
    Call(FRACTAVO_OP_RESUME, kUI);
    Process();
    Set(kLookAhead, 64, kAudio);
    EXPECT_EQ(TakeHostCalls(FRACTAVO_HOST_LATENCY_CHANGED),
              (std::vector<HostCall>{{FRACTAVO_HOST_LATENCY_CHANGED, kAudio, 0, 0, 64}}));
    EXPECT_EQ(plugin->GetThreadValue(kUI), 0u);

    Editor(FRACTAVO_EDITOR_PUMP);
    EXPECT_EQ(TakeHostCalls(FRACTAVO_HOST_LATENCY_CHANGED),
              (std::vector<HostCall>{{FRACTAVO_HOST_LATENCY_CHANGED, kUI, 0, 0, 64}}));
    uint32_t latency = 0;
    Call(FRACTAVO_OP_LATENCY, kUI, &latency);
    EXPECT_EQ(latency, 64u);
}

TEST_F(Latency, TheSettingsOverrideTheElementsAndAreRemembered)
{
    Set(kLookAhead, 64);
    EXPECT_EQ(plugin->GetThreadValue(kUI), 64u);
    EXPECT_EQ(plugin->GetThreadValue(kAudio), 64u);

    plugin->SetLatencySwitch(0u, 0u);
    Set(kMute, 1);
    Set(kLookAhead, 65);
    EXPECT_EQ(plugin->GetThreadValue(kUI), 7u);

    plugin->SetFrozenSystemDelay(256u);
    Process();
    EXPECT_EQ(plugin->GetThreadValue(kAudio), 256u);
    Create();
    EXPECT_EQ(plugin->GetTotalLatency(), 256u);

    plugin->SetDelayCompensation(false);
    Create();
    EXPECT_EQ(plugin->GetTotalLatency(), 0u);
}

TEST_F(PluginThreads, FormatChangesFromBothRolesNeverDeadlock)
{
    Call(FRACTAVO_OP_RESUME, kUI);
    Set(kGain, 2);
    const std::vector<uint8_t> chunk = Save();

    const std::jthread audio([&] {
        for (int i = 0; i < 200; ++i)
        {
            SetRate(i % 2 ? 44100 : 48000, kAudio);
            EXPECT_EQ(Process(), 2.0f);
        }
    });
    for (int i = 0; i < 200; ++i)
    {
        FractavoRunStateRecord start{.starting = true};
        Call(FRACTAVO_OP_RUN_STATE, kUI, &start);
        SetRate(96000);
        EXPECT_TRUE(Load(chunk));
        clock.Advance(100);
        Editor(FRACTAVO_EDITOR_PUMP);
    }
}
