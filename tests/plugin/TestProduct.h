#pragma once

// Fractavo has no host parameters, items or latency, so the instance is proved with a product that has them all.

#include "DSP/Element/ElementDispatcher.h"
#include "Support/UI/UIRig.h"
#include "plugin/Editor/MainPluginWindow.h"
#include "plugin/Plugin.h"
#include "plugin/TransformBase.h"

#include <gtest/gtest.h>

#include <functional>

namespace Testing
{

/// The flat ids of the test product. The first five are the amplifier's, the last is the meter's.
enum TestParam : uint32_t
{
    kGain,
    kStickyDepth,
    kMute,
    kMode,
    kLookAhead,
    kTrim,
    kTestParamCount
};

/// Scales the audio, reports its look-ahead as latency, and keeps a blob that must not begin with kBadByte.
class Amplifier : public DSP::ElementDispatcher<Amplifier>
{
public:
    static constexpr uint8_t kBadByte = 0xEE;

    Amplifier(DSP::ElementHost& host, float sampleRate);

    uint32_t GetStateSize() override { return sizeof blob; }
    bool GetState(uint32_t size, uint8_t* bytes) override;
    bool SetState(uint32_t size, const uint8_t* bytes) override;

    std::array<uint8_t, 3> blob{1, 2, 3};

private:
    void ProcessBlock(uint32_t frames, float** channels) override;
    uint32_t OnGetLatency(uint32_t role) override { return GetUIntParam(DSP::ParamSide{role}, 1); }
    void OnLookAheadChanged(uint32_t, uint32_t) { GetHost().LatencyChanged(FRACTAVO_THREAD_AUDIO); }

    float m_gain = 0, m_depth = 0;
    bool m_mute = false;
    uint32_t m_mode = 0, m_lookAhead = 0;
};

/// Publishes each block's first sample as an item.
class Meter : public DSP::ElementDispatcher<Meter>
{
public:
    Meter(DSP::ElementHost& host, float sampleRate);

private:
    void ProcessBlock(uint32_t, float** channels) override { AddItemValue(channels[0][0], 1); }

    float m_trim = 0;
};

/// What the product's transform and window have seen.
struct Journal
{
    struct Chunk
    {
        uint32_t frames;
        int64_t position;
        std::vector<uint32_t> midiOffsets;

        bool operator==(const Chunk&) const = default;
    };

    std::vector<Chunk> chunks;
    std::function<void()> duringProcess;
    int resets = 0;
    int windowsAlive = 0;
    int windowsMade = 0;
    int refreshes = 0;
    std::weak_ptr<Amplifier> amplifier;
};

struct HostCall
{
    uint32_t opcode;
    uint32_t thread;
    uint32_t state = 0;
    uint32_t id = 0;
    float value = 0; ///< Of a parameter, or the latency.

    bool operator==(const HostCall&) const = default;
};

/// One instance of the test product behind the entry, on a fake desktop, with a wrapper that takes notes.
class PluginRig : public testing::Test, public Desktop
{
protected:
    PluginRig();
    ~PluginRig() override;

    /// Replaces the instance.
    void Create(const char* name = "Test");
    void Destroy();

    uint32_t Call(uint32_t opcode, uint32_t thread, void* record = nullptr);
    uint32_t Editor(uint32_t opcode);
    float Get(uint32_t id, uint32_t thread = FRACTAVO_THREAD_UI);
    void Set(uint32_t id, float value, uint32_t thread = FRACTAVO_THREAD_UI);
    void SetRate(float sampleRate, uint32_t thread = FRACTAVO_THREAD_UI);

    /// Processes a block of ones and answers its first sample.
    float Process(uint32_t frames = 16, const FractavoTimeInfo* pTime = nullptr);

    std::vector<uint8_t> Save(uint32_t opcode = FRACTAVO_STATE_SAVE);
    bool Load(std::vector<uint8_t> chunk);

    /// The wrapper's calls of that kind since the last time that they were asked for.
    std::vector<HostCall> TakeHostCalls(uint32_t opcode);

    Journal journal;
    Plugin* plugin = nullptr;
    std::function<int32_t(uint32_t opcode, void* record)> answerHostCall;

private:
    static int32_t HostCallback(uint32_t, uint32_t opcode, uint32_t thread, void* context, void* record);

    std::mutex m_hostCallsMutex;
    std::vector<HostCall> m_hostCalls;
};

} // namespace Testing
