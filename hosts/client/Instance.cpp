/*
 * Wraps the core's C entry: a method fills a record, and Call sends it with an opcode, the thread
 * it belongs to and the instance pointer. The core writes that pointer into m_pInstance during
 * creation, and it is passed back until the destructor's call. Start and Stop go around SendMidi
 * and Process as audio calls. State and editor requests go as UI calls, where the record's own
 * opcode picks the action.
 */
#include "client/Instance.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Host
{
namespace
{

// Fractavo has no parameters to automate and no latency, so there is nothing to pass on and nothing to answer.
int32_t HostCallback(uint32_t /*category*/, uint32_t opcode, uint32_t /*thread*/, void* /*context*/, void* /*record*/)
{
    constexpr int32_t kNotSupported = -1;
    // Entering and leaving UI code is answered with 0 although nothing is done for it; any other
    // opcode gets -1.
    return opcode == FRACTAVO_HOST_ENTER_UI_CODE || opcode == FRACTAVO_HOST_LEAVE_UI_CODE ? 0 : kNotSupported;
}

} // namespace

Instance::Instance(const Core& core, const InstanceSettings& settings) : m_core(core)
{
    FractavoCreateRecord record{.hostCallback = HostCallback,
                                .hostFormat = settings.hostFormat,
                                .instance = &m_pInstance,
                                .sampleRate = settings.sampleRate,
                                .channelLayout = settings.channelLayout};
    // One byte is held back for the null that copy does not write; the unset rest of the record
    // starts zeroed.
    core.BundleFolder().copy(record.bundleFolder, sizeof record.bundleFolder - 1);
    std::ranges::copy(Core::kPluginName, record.pluginName);

    const FractavoStatus status = core.Call(FRACTAVO_OP_CREATE, FRACTAVO_THREAD_UI, nullptr, &record);
    // A throw from the constructor means that the destructor never runs, so no destroy call goes
    // out for an instance that was refused.
    if (status != FRACTAVO_OK)
        throw std::runtime_error("the core could not create an instance (status " + std::to_string(status) + ")");
}

Instance::~Instance()
{
    Call(FRACTAVO_OP_DESTROY, FRACTAVO_THREAD_UI);
}

FractavoStatus Instance::Call(FractavoOpcode opcode, FractavoThread thread, void* record) noexcept
{
    return m_core.Call(opcode, thread, m_pInstance, record);
}

void Instance::Start() noexcept
{
    FractavoRunStateRecord record{.starting = true};
    // Resume comes before the run state, and Stop undoes the two in reverse order.
    Call(FRACTAVO_OP_RESUME, FRACTAVO_THREAD_AUDIO);
    Call(FRACTAVO_OP_RUN_STATE, FRACTAVO_THREAD_AUDIO, &record);
}

void Instance::Stop() noexcept
{
    FractavoRunStateRecord record{.starting = false};
    Call(FRACTAVO_OP_RUN_STATE, FRACTAVO_THREAD_AUDIO, &record);
    Call(FRACTAVO_OP_SUSPEND, FRACTAVO_THREAD_AUDIO);
}

void Instance::SendMidi(const MidiEvent& event) noexcept
{
    // The status goes in the top byte and the lowest byte stays 0: 0x90, 60, 100 becomes
    // 0x903C6400.
    const uint32_t word = uint32_t{event.status} << 24 | uint32_t{event.data1} << 16 | uint32_t{event.data2} << 8;
    FractavoMidiRecord record{.count = 1, .events = &word, .offsets = &event.offset};
    Call(FRACTAVO_OP_MIDI, FRACTAVO_THREAD_AUDIO, &record);
}

void Instance::Process(std::span<float*> channels, uint32_t frames, const FractavoTimeInfo& time) noexcept
{
    // Only one set of buffers is passed, so the input must already lie in it, as
    // Effect::CopyInputToOutput arranges.
    FractavoProcessRecord record{.frames = frames, .channels = channels.data(), .timeInfo = &time};
    Call(FRACTAVO_OP_PROCESS, FRACTAVO_THREAD_AUDIO, &record);
}

FractavoStatus Instance::SetFormat(float sampleRate, uint32_t channelLayout) noexcept
{
    FractavoFormatRecord record{.sampleRate = sampleRate, .channelLayout = channelLayout};
    return Call(FRACTAVO_OP_SET_FORMAT, FRACTAVO_THREAD_UI, &record);
}

std::optional<std::vector<uint8_t>> Instance::SaveState()
{
    // One record serves two calls: the first has the core fill in the size, from which the vector
    // is allocated, and the second has it fill the vector.
    FractavoStateRecord record{.opcode = FRACTAVO_STATE_SIZE};
    if (!CallState(record))
        return std::nullopt;

    std::vector<uint8_t> chunk(record.size);
    record.opcode = FRACTAVO_STATE_SAVE;
    record.data = chunk.data();
    if (!CallState(record))
        return std::nullopt;
    return chunk;
}

bool Instance::LoadState(std::span<const uint8_t> chunk) noexcept
{
    // The size is passed on in 32 bits, so a longer chunk is refused rather than cut by the cast
    // below.
    if (chunk.size() > std::numeric_limits<uint32_t>::max())
        return false;

    // Saving writes through the same data pointer, which is therefore not const, hence the
    // const_cast for loading.
    FractavoStateRecord record{.opcode = FRACTAVO_STATE_LOAD,
                               .size = static_cast<uint32_t>(chunk.size()),
                               .data = const_cast<uint8_t*>(chunk.data())};
    const bool loaded = CallState(record);
    Pump();
    return loaded;
}

bool Instance::CallState(FractavoStateRecord& record) noexcept
{
    // Success takes both: an OK status from the entry and a record that the core has not marked as
    // failed.
    return Call(FRACTAVO_OP_STATE, FRACTAVO_THREAD_UI, &record) == FRACTAVO_OK && !record.failed;
}

uintptr_t Instance::OpenEditor(uintptr_t parentWindow) noexcept
{
    FractavoEditorRecord record{.opcode = FRACTAVO_EDITOR_CREATE, .parentView = parentWindow};
    if (Call(FRACTAVO_OP_EDITOR, FRACTAVO_THREAD_UI, &record) != FRACTAVO_OK)
        return 0;

    // The view starts at 0, so if the core does not fill it in, the caller gets the same answer as
    // for a failed creation.
    record.opcode = FRACTAVO_EDITOR_GET_VIEW;
    Call(FRACTAVO_OP_EDITOR, FRACTAVO_THREAD_UI, &record);
    return record.view;
}

void Instance::CloseEditor() noexcept
{
    FractavoEditorRecord record{.opcode = FRACTAVO_EDITOR_CLOSE};
    Call(FRACTAVO_OP_EDITOR, FRACTAVO_THREAD_UI, &record);
}

void Instance::Pump() noexcept
{
    FractavoEditorRecord record{.opcode = FRACTAVO_EDITOR_PUMP};
    Call(FRACTAVO_OP_EDITOR, FRACTAVO_THREAD_UI, &record);
}

} // namespace Host
