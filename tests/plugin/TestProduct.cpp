/*
 * Supplies a small product of two elements and the rig that plays its host. PluginRig registers
 * the factory, then sends records through PluginCore::Dispatch; the plugin asks the factory for
 * its transform and window, and both write what happens to them into the rig's journal. Calls in
 * the other direction arrive in HostCallback, which stores them under a lock until a test takes
 * them. The journal has to be in place before an instance is created and has to outlive it.
 */
#include "plugin/TestProduct.h"

#include "plugin/PluginFactory.h"
#include "product/PluginDefinitionImpl.h"

#include <cstring>

namespace Testing
{
namespace
{

using Persistence = DSP::ElementParamInfo::Persistence;

// The plugin makes the transform and window through the factory, which knows nothing of the rig,
// so they find the journal here. It belongs to the rig made last, so one rig is used at a time.
Journal* g_pJournal = nullptr;

// Transform and element set in one object. It notes each chunk that it is asked to process and
// builds its elements anew when the sample rate changes.
class TestTransform : public DSP::TransformBase, DSP::PluginCoreDSPSet
{
public:
    explicit TestTransform(Plugin& plugin) : PluginCoreDSPSet(plugin) { Build(plugin.GetSampleRate()); }

    DSP::PluginCoreDSPSet* GetDSPSet() override { return this; }
    // Whoever keeps this pointer keeps the old amplifier alive after Build has replaced it. The
    // meter is not shared and goes at once.
    shared_ptr<void> ShareEditedObjects() override { return m_pAmplifier; }
    void Reinitialise(float sampleRate) override { Build(sampleRate); }
    bool CountsElementLatency(uint32_t, uint32_t) override { return true; }
    uint32_t GetLatencyOverride() override { return 7; }
    void OnReset() override { ++g_pJournal->resets; }
    // Zero throws, so that a test can see how an exception from the product comes out of the
    // entry; 4 would give 5.
    uint32_t Query(uint32_t value) override { return value > 0 ? value + 1 : throw std::runtime_error("zero"); }

    void ProcessEvents(uint32_t count, const uint32_t*, const uint32_t* offsets) override
    {
        // Offsets gather here until the next Process moves them into its chunk.
        m_midiOffsets.insert(m_midiOffsets.end(), offsets, offsets + count);
    }

    void Process(uint32_t frames, float** channels) override
    {
        // The exchange leaves the list empty, so a chunk holds the events that came since the one
        // before.
        g_pJournal->chunks.push_back(
            {frames, GetPlugin().GetTransportSamplePosition().Value(), std::exchange(m_midiOffsets, {})});
        // Runs in the middle of a block, after the chunk is noted and before the elements have
        // touched the audio.
        if (g_pJournal->duringProcess)
            g_pJournal->duringProcess();
        for (DSP::Element* pElement : GetElements())
            pElement->Process(frames, channels);
    }

private:
    void Initialise(uint32_t, float sampleRate) override { Build(sampleRate); }

    void Build(float sampleRate)
    {
        // The new elements are made while the members still own the old ones, because
        // RegisterElement is given both pointers. On the first build the old ones are null. The
        // assignments must come last: they release the old elements.
        auto pAmplifier = std::make_shared<Amplifier>(GetPlugin(), sampleRate);
        auto pMeter = std::make_unique<Meter>(GetPlugin(), sampleRate);
        RegisterElement(m_pAmplifier.get(), pAmplifier.get());
        RegisterElement(m_pMeter.get(), pMeter.get());
        g_pJournal->amplifier = m_pAmplifier = pAmplifier;
        m_pMeter = std::move(pMeter);
    }

    shared_ptr<Amplifier> m_pAmplifier;
    scoped_ptr<Meter> m_pMeter;
    std::vector<uint32_t> m_midiOffsets;
};

class TestWindow : public UI::MainPluginWindow
{
public:
    explicit TestWindow(const UI::MainWindowParams& params) : MainPluginWindow(params)
    {
        // The first count falls again in the destructor and the second does not. After a rebuild,
        // 1 alive and 2 made shows that the first window is really gone.
        ++g_pJournal->windowsAlive;
        ++g_pJournal->windowsMade;
    }
    ~TestWindow() override { --g_pJournal->windowsAlive; }

    bool HandleCustomMessage(uint32_t uSelector, uint32_t, void*) override { return uSelector == 1; }

private:
    void CreateContentView() override {}
    void UpdateAll() override { ++g_pJournal->refreshes; }
};

class TestFactory : public PluginFactory
{
    // Points into the factory, so the definition lasts as long as the factory does.
    const PluginDefinition* GetDefinition() const override { return &m_definition; }
    scoped_ptr<DSP::TransformBase> CreateTransform(Plugin& plugin) override
    {
        return std::make_unique<TestTransform>(plugin);
    }
    scoped_ptr<UI::MainPluginWindow> CreateMainWindow(const UI::MainWindowParams& params) override
    {
        return std::make_unique<TestWindow>(params);
    }

    PluginDefinitionImpl m_definition;
};

} // namespace

Amplifier::Amplifier(DSP::ElementHost& host, float sampleRate)
    : ElementDispatcher(host, "Main", FRACTAVO_LAYOUT_STEREO, sampleRate)
{
    static constexpr const char* kModes[] = {"A", "B", "C", "D"};
    // Two floats, one bool and two unsigned integers, as added below. Indexes start at 0 for each
    // type, and the flat ids in TestParam follow the same order of types, so both must change
    // together.
    SetNumParams(this, 2, 1, 2);
    AddFloatParam({.index = 0, .name = "Gain", .range = {0, 4}, .defaultValue = 1, .member = &m_gain});
    AddFloatParam(
        {.index = 1, .name = "Depth", .defaultValue = 0.25f, .member = &m_depth, .persistence = Persistence::Sticky});
    AddBoolParam({.index = 0, .name = "Mute", .member = &m_mute});
    AddUIntParam(
        {.index = 0, .name = "Mode", .range = {0, 3}, .defaultValue = 2, .member = &m_mode, .valueNames = kModes});
    // OnGetLatency reads unsigned parameter 1, so this index must stay in step with it. A change
    // calls OnLookAheadChanged, which tells the host that the latency is new.
    AddUIntParam({.index = 1,
                  .name = "Look Ahead",
                  .range = {0, 512},
                  .member = &m_lookAhead,
                  .afterChange = &Amplifier::OnLookAheadChanged,
                  .persistence = Persistence::None});
    InitItems(1);
}

bool Amplifier::GetState(uint32_t size, uint8_t* bytes)
{
    std::memcpy(bytes, blob.data(), size);
    return true;
}

bool Amplifier::SetState(uint32_t size, const uint8_t* bytes)
{
    // The size is tested first, so the first byte is read from a whole blob only. A refusal comes
    // before the copy and leaves the present blob as it was.
    if (size != sizeof blob || bytes[0] == kBadByte || bytes[0] == 0)
        return false;
    std::memcpy(blob.data(), bytes, size);
    return true;
}

void Amplifier::ProcessBlock(uint32_t frames, float** channels)
{
    // Scales the first channel alone, which is the one that PluginRig::Process answers from.
    for (float& sample : std::span(channels[0], frames))
        sample *= m_gain;
}

Meter::Meter(DSP::ElementHost& host, float sampleRate)
    : ElementDispatcher(host, "Meter", FRACTAVO_LAYOUT_STEREO, sampleRate)
{
    SetNumParams(this, 1, 0, 0);
    AddFloatParam({.index = 0, .name = "Trim", .member = &m_trim});
    // Two items with the second enabled: index 1 is where ProcessBlock puts its value.
    InitItems(2);
    EnableItem(1, "Level");
}

PluginRig::PluginRig()
{
    // Must come before Create, since the transform's constructor already writes to the journal.
    g_pJournal = &journal;
    PluginFactoryRegistry::SetFactoryMaker(
        []() -> scoped_ptr<PluginFactory> { return std::make_unique<TestFactory>(); });
    Create();
}

PluginRig::~PluginRig()
{
    // Done while the rig's members still exist, because a closing window counts itself out in the
    // journal and the plugin may still call the host.
    Destroy();
}

void PluginRig::Create(const char* name)
{
    // The old instance goes before the new one is made, so the two never overlap. On the first
    // call plugin is still null, and Destroy does not check the result.
    Destroy();
    void* pInstance = nullptr;
    FractavoCreateRecord record{.hostCallback = HostCallback,
                                .hostContext = this,
                                .hostFormat = FRACTAVO_FORMAT_AU,
                                .instance = &pInstance,
                                .sampleRate = 48000,
                                .channelLayout = FRACTAVO_LAYOUT_STEREO};
    std::strcpy(record.pluginName, name);
    EXPECT_EQ(Call(FRACTAVO_OP_CREATE, FRACTAVO_THREAD_UI, &record), FRACTAVO_OK);
    // Set after the call has returned, so host calls made during creation find plugin null.
    plugin = static_cast<Plugin*>(pInstance);
}

void PluginRig::Destroy()
{
    Call(FRACTAVO_OP_DESTROY, FRACTAVO_THREAD_UI);
    plugin = nullptr;
}

uint32_t PluginRig::Call(uint32_t opcode, uint32_t thread, void* record)
{
    return PluginCore::Dispatch(FRACTAVO_CATEGORY, opcode, thread, plugin, record);
}

uint32_t PluginRig::Editor(uint32_t opcode)
{
    // The same position and host value go with every opcode, so tests can expect 3, 4 and 99
    // whichever call the plugin took them from.
    FractavoEditorRecord record{
        .opcode = opcode, .parentView = FakePlatform::kHostView, .x = 3, .y = 4, .hostValue = 99};
    return Call(FRACTAVO_OP_EDITOR, FRACTAVO_THREAD_UI, &record);
}

float PluginRig::Get(uint32_t id, uint32_t thread)
{
    FractavoParameterValue record{.id = id};
    EXPECT_EQ(Call(FRACTAVO_OP_GET_PARAMETER, thread, &record), FRACTAVO_OK);
    return record.value;
}

void PluginRig::Set(uint32_t id, float value, uint32_t thread)
{
    FractavoParameterValue record{.id = id, .value = value};
    EXPECT_EQ(Call(FRACTAVO_OP_SET_PARAMETER, thread, &record), FRACTAVO_OK);
}

void PluginRig::SetRate(float sampleRate, uint32_t thread)
{
    FractavoFormatRecord record{.sampleRate = sampleRate, .channelLayout = FRACTAVO_LAYOUT_STEREO};
    EXPECT_EQ(Call(FRACTAVO_OP_SET_FORMAT, thread, &record), FRACTAVO_OK);
}

float PluginRig::Process(uint32_t frames, const FractavoTimeInfo* pTime)
{
    // With ones as input, the first sample that comes back is the gain: 2 for a gain of 2.
    std::vector<float> left(frames, 1.0f), right(frames, 1.0f);
    float* channels[] = {left.data(), right.data()};
    FractavoProcessRecord record{.frames = frames, .channels = channels, .timeInfo = pTime};
    EXPECT_EQ(Call(FRACTAVO_OP_PROCESS, FRACTAVO_THREAD_AUDIO, &record), FRACTAVO_OK);
    return left[0];
}

std::vector<uint8_t> PluginRig::Save(uint32_t opcode)
{
    // Asks for the size first, then uses the same record again with a buffer of that size.
    FractavoStateRecord record{.opcode = FRACTAVO_STATE_SIZE};
    Call(FRACTAVO_OP_STATE, FRACTAVO_THREAD_UI, &record);
    // The filler is not zero, so a byte that the plugin leaves unwritten shows up in a comparison.
    std::vector<uint8_t> chunk(record.size, 0xAA);
    record.opcode = opcode;
    record.data = chunk.data();
    Call(FRACTAVO_OP_STATE, FRACTAVO_THREAD_UI, &record);
    EXPECT_FALSE(record.failed);
    return chunk;
}

// Takes its own copy, because the record wants a pointer to writable bytes.
bool PluginRig::Load(std::vector<uint8_t> chunk)
{
    FractavoStateRecord record{
        .opcode = FRACTAVO_STATE_LOAD, .size = static_cast<uint32_t>(chunk.size()), .data = chunk.data()};
    // A damaged chunk still answers OK here; the failure is reported in the record.
    EXPECT_EQ(Call(FRACTAVO_OP_STATE, FRACTAVO_THREAD_UI, &record), FRACTAVO_OK);
    return !record.failed;
}

std::vector<HostCall> PluginRig::TakeHostCalls(uint32_t opcode)
{
    const std::scoped_lock lock(m_hostCallsMutex);
    // The whole list is taken before it is filtered, so calls of other kinds are dropped as well.
    // Asking for one kind starts the count afresh for the rest.
    std::vector<HostCall> calls = std::exchange(m_hostCalls, {});
    std::erase_if(calls, [&](const HostCall& call) { return call.opcode != opcode; });
    return calls;
}

int32_t PluginRig::HostCallback(uint32_t, uint32_t opcode, uint32_t thread, void* context, void* record)
{
    // The type behind record depends on the opcode, so it is read for the two kinds known here;
    // other calls are noted with zeros.
    HostCall call{opcode, thread};
    if (opcode == FRACTAVO_HOST_PARAMETER_CHANGED)
    {
        const auto& edit = *static_cast<FractavoParameterEdit*>(record);
        call = {opcode, thread, edit.state, edit.id, edit.value};
    }
    else if (opcode == FRACTAVO_HOST_LATENCY_CHANGED)
    {
        call.value = static_cast<float>(*static_cast<uint32_t*>(record));
    }

    auto& rig = *static_cast<PluginRig*>(context);
    {
        // Calls can come from several threads. The lock ends before answerHostCall runs, so an
        // answer may itself use TakeHostCalls without a deadlock.
        const std::scoped_lock lock(rig.m_hostCallsMutex);
        rig.m_hostCalls.push_back(call);
    }
    // The answer is -1 unless the test has set a function.
    return rig.answerHostCall ? rig.answerHostCall(opcode, record) : -1;
}

} // namespace Testing
