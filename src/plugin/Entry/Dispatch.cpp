// From a call of the entry to an operation of the instance: the checks, the role lock, and the unpacking of records.

#include "plugin/Plugin.h"
#include "plugin/PluginDefinition.h"

#include <algorithm>
#include <cstring>

namespace
{

// What an operation gets to work with. The plug-in is a reference because Route has already
// refused a null instance, while the record may still be null for operations that take none.
struct Call
{
    Plugin& plugin;
    uint32_t thread;
    void* record;

    template <class Record>
    Record& As() const
    {
        // The cast is unchecked: the record must be non-null and of the type that belongs to the
        // opcode. CheckAndRun sees to the first, the wrapper to the second.
        return *static_cast<Record*>(record);
    }
};

bool IsUsableSampleRate(float rate)
{
    // NaN fails the first comparison and is refused along with zero and negative rates. The
    // maximum itself is allowed.
    return rate > 0.0f && rate <= FRACTAVO_MAX_SAMPLE_RATE;
}

// Runs without a lock, as there is no instance yet whose section could be taken. When a check
// fails, the caller's instance pointer is left as it was.
FractavoStatus Create(const FractavoCreateRecord& record)
{
    if (!record.hostCallback || !record.instance)
        return FRACTAVO_NO_RECORD;
    if (!IsUsableSampleRate(record.sampleRate))
        return FRACTAVO_OUT_OF_RANGE;

    *record.instance = Plugin::Create({.hostCallback = record.hostCallback,
                                       .hostContext = record.hostContext,
                                       .bundleFolder = String(record.bundleFolder, sizeof record.bundleFolder),
                                       .pluginName = String(record.pluginName, sizeof record.pluginName),
                                       .hostFormat = record.hostFormat,
                                       .channelLayout = record.channelLayout,
                                       .sampleRate = record.sampleRate,
                                       .traceAllocations = record.traceAllocations != 0});
    return FRACTAVO_OK;
}

FractavoStatus GetInfo(const Call& call)
{
    auto& info = call.As<FractavoInfoRecord>();
    // The caller must have set both fields before the call, or the plug-in is not asked at all.
    if (!info.interfaceVersion || !info.traceWords)
        return FRACTAVO_NO_RECORD;
    call.plugin.GetInfo(info);
    return FRACTAVO_OK;
}

FractavoStatus EnumerateParameters(const Call& call)
{
    const auto& record = call.As<FractavoEnumerateRecord>();
    // A null array is accepted with a capacity of 0, and the plug-in then gets an empty span.
    if (record.capacity > 0 && !record.descriptors)
        return FRACTAVO_NO_RECORD;
    return call.plugin.EnumerateParameters({record.descriptors, record.capacity});
}

FractavoStatus SetFormat(const Call& call)
{
    const auto& record = call.As<FractavoFormatRecord>();
    // Tested before SetFormat, so a bad rate leaves the current format in force.
    if (!IsUsableSampleRate(record.sampleRate))
        return FRACTAVO_OUT_OF_RANGE;
    // An option without its flag is passed on as an empty checked_float, which keeps "not given"
    // apart from a given value of 0.
    call.plugin.SetFormat({.sampleRate = record.sampleRate,
                           .option = record.hasOption ? checked_float(record.option) : checked_float(),
                           .channelLayout = record.channelLayout});
    return FRACTAVO_OK;
}

FractavoStatus Process(const Call& call)
{
    auto& block = call.As<FractavoProcessRecord>();
    // An empty block ends here with success, before the channels are looked at, so the steps
    // before and after processing are skipped too.
    if (block.frames == 0)
        return FRACTAVO_OK;

    const uint32_t channelCount = call.plugin.GetChannelCount();
    // Each channel the plug-in expects needs a pointer: with two channels, an array of one buffer
    // and one null counts one null and is refused. With no channels, the array itself may be null.
    if (channelCount > 0 && (!block.channels || std::count(block.channels, block.channels + channelCount, nullptr) > 0))
        return FRACTAVO_NO_RECORD;

    // The three calls belong together, in this order, and run under the one lock that CheckAndRun
    // took.
    call.plugin.PreProcess(block.preProcessValue, block.preProcessBlock);
    call.plugin.Process(block);
    call.plugin.PostProcess();
    return FRACTAVO_OK;
}

FractavoStatus ProcessEvents(const Call& call)
{
    const auto& midi = call.As<FractavoMidiRecord>();
    // No events means nothing to read, so the arrays may then be null.
    if (midi.count == 0)
        return FRACTAVO_OK;
    if (!midi.events || !midi.offsets)
        return FRACTAVO_NO_RECORD;
    call.plugin.ProcessEvents(midi.count, midi.events, midi.offsets);
    return FRACTAVO_OK;
}

FractavoStatus ReceiveCustomData(const Call& call)
{
    auto& record = call.As<FractavoCustomDataRecord>();
    // The status stays OK even when the plug-in refuses the data. The refusal is told in the
    // record, which is written only then, so the caller has to clear the field beforehand.
    if (!call.plugin.ReceiveCustomData(record.size, record.data))
        record.failed = true;
    return FRACTAVO_OK;
}

// Unpacks the editor record by its own opcode, a second level below the operation's. Results go
// back into the same record, and only creating the editor can report a failure of its own.
FractavoStatus DispatchEditor(const Call& call)
{
    Plugin& plugin = call.plugin;
    auto& record = call.As<FractavoEditorRecord>();
    switch (record.opcode)
    {
    case FRACTAVO_EDITOR_CREATE:
        return plugin.CreateEditor({.parentView = record.parentView,
                                    .origin = {record.x, record.y},
                                    .hostValue = record.hostValue,
                                    .traceAllocations = record.traceAllocations != 0})
                   ? FRACTAVO_OK
                   : FRACTAVO_EDITOR_FAILED;
    case FRACTAVO_EDITOR_CLOSE:
        plugin.CloseEditor(Plugin::SaveSticky::Yes);
        break;
    case FRACTAVO_EDITOR_PUMP:
        plugin.EditorNotify2();
        break;
    case FRACTAVO_EDITOR_NOTIFY:
        plugin.EditorNotify3();
        break;
    case FRACTAVO_EDITOR_REPAINT:
        plugin.RepaintEditor();
        break;
    case FRACTAVO_EDITOR_QUERY:
        record.queryResult = plugin.QueryEditor();
        break;
    case FRACTAVO_EDITOR_GET_VIEW:
        record.view = plugin.GetEditorView();
        break;
    // Answered here, without asking the plug-in.
    case FRACTAVO_EDITOR_GET_ZERO:
        record.zero = 0;
        break;
    case FRACTAVO_EDITOR_SET_ORIGIN:
        plugin.SetEditorOrigin({record.x, record.y});
        break;
    case FRACTAVO_EDITOR_SET_SIZE:
        plugin.SetEditorSize({static_cast<int>(record.width), static_cast<int>(record.height)});
        break;
    default:
        return FRACTAVO_OUT_OF_RANGE;
    }
    return FRACTAVO_OK;
}

// Expects DispatchState to have dealt with the size request and refused unknown opcodes, so
// whatever is not a save or a load must be a comparison.
bool RunStateOperation(Plugin& plugin, FractavoStateRecord& record)
{
    // The data can be null only when the size is 0, which gives an empty span.
    const std::span chunk(static_cast<uint8_t*>(record.data), record.size);
    if (record.opcode == FRACTAVO_STATE_SAVE_DEFAULTS)
        return plugin.SaveDefaultState(chunk);
    if (record.opcode == FRACTAVO_STATE_SAVE)
        return plugin.SaveState(chunk);
    if (record.opcode == FRACTAVO_STATE_LOAD)
        return plugin.LoadState(chunk);

    bool equal = false;
    if (!plugin.CompareState(chunk, &equal, record.tolerance))
        return false;
    // Written only after a comparison that worked, so a failed one leaves the caller's field
    // alone.
    record.equal = equal;
    return true;
}

FractavoStatus DispatchState(const Call& call)
{
    auto& record = call.As<FractavoStateRecord>();
    // Takes the comparison for the highest opcode. A new one with a higher value is refused until
    // this test is changed.
    if (record.opcode > FRACTAVO_STATE_COMPARE)
        return FRACTAVO_OUT_OF_RANGE;

    // The size request comes first because it needs no buffer: it is how the caller learns how
    // much to allocate. For the others, failure is told in the record while the status stays OK.
    if (record.opcode == FRACTAVO_STATE_SIZE)
        record.size = call.plugin.StateSize();
    else if (record.size > 0 && !record.data)
        return FRACTAVO_NO_RECORD;
    else if (!RunStateOperation(call.plugin, record))
        record.failed = true;
    return FRACTAVO_OK;
}

// The record has no capacities: the wrapper knows how much the definition holds.
void CopyExtensionText(const String& text, char* buffer)
{
    // The extra byte is the terminator, so a text of 5 bytes takes 6 in the buffer.
    std::memcpy(buffer, text.GetCString(), text.GetLength() + 1);
}

FractavoStatus DispatchExtension(const Call& call)
{
    const PluginDefinition& definition = call.plugin.GetDefinition();
    auto& record = call.As<FractavoExtensionRecord>();
    switch (record.opcode)
    {
    case FRACTAVO_EXTENSION_COUNT:
        record.count = definition.GetExtensionCount();
        break;
    case FRACTAVO_EXTENSION_VALUE_A:
        record.value = definition.GetExtensionValueA(record.index);
        break;
    case FRACTAVO_EXTENSION_VALUE_B:
        record.value = definition.GetExtensionValueB(record.index);
        break;
    case FRACTAVO_EXTENSION_VALUE_C:
        record.value = definition.GetExtensionValueC();
        break;
    case FRACTAVO_EXTENSION_ENTRY:
    {
        // Both targets are checked before the definition is asked, so the entry is delivered whole
        // or not at all.
        if (!record.text || !record.data)
            return FRACTAVO_NO_RECORD;
        String name;
        std::vector<uint8_t> data;
        definition.GetExtensionEntry(record.index, &name, &data);
        CopyExtensionText(name, record.text);
        std::ranges::copy(data, static_cast<uint8_t*>(record.data));
        break;
    }
    case FRACTAVO_EXTENSION_TEXT:
        if (!record.text)
            return FRACTAVO_NO_RECORD;
        CopyExtensionText(definition.GetExtensionText(), record.text);
        break;
    default:
        return FRACTAVO_OUT_OF_RANGE;
    }
    return FRACTAVO_OK;
}

// Which threads may call an operation. Allows compares it with the thread that the caller names.
enum class Roles
{
    Audio,
    UI,
    Both,
    Any ///< An index that is no role counts as the audio thread.
};

/// Wrappers can tell from the status which check comes first, so the order is part of the interface.
enum class RecordCheck
{
    None,
    BeforeRole,
    AfterRole
};

// One row of the table below. The function is a plain pointer, so a lambda used in a row must not
// capture anything.
struct Operation
{
    FractavoOpcode opcode;
    Roles roles;
    RecordCheck recordCheck;
    FractavoStatus (*run)(const Call&);
};

/// For the operations that cannot fail.
template <auto Action>
FractavoStatus Always(const Call& call)
{
    // There is no status to pass on, but an exception thrown here still reaches Dispatch and
    // becomes an internal error.
    Action(call);
    return FRACTAVO_OK;
}

// clang-format off
using enum RecordCheck;
// Route looks operations up here by opcode, so the order of the rows does not matter. Describing,
// creating and destroying are missing because Route handles them itself. A row without a record
// check may be called with a null record, so its function must not use As.
constexpr Operation kOperations[] = {
    {FRACTAVO_OP_PROCESS, Roles::Audio, AfterRole, Process},
    {FRACTAVO_OP_MIDI, Roles::Audio, AfterRole, ProcessEvents},
    {FRACTAVO_OP_RESET, Roles::Audio, None, Always<[](const Call& c) { c.plugin.Reset(); }>},

    {FRACTAVO_OP_EDITOR, Roles::UI, BeforeRole, DispatchEditor},
    {FRACTAVO_OP_STATE, Roles::UI, BeforeRole, DispatchState},
    {FRACTAVO_OP_CUSTOM_DATA, Roles::UI, BeforeRole, ReceiveCustomData},

    {FRACTAVO_OP_GET_INFO, Roles::Both, AfterRole, GetInfo},
    {FRACTAVO_OP_RESUME, Roles::Both, None, Always<[](const Call& c) { c.plugin.Resume(); }>},
    {FRACTAVO_OP_SUSPEND, Roles::Both, None, Always<[](const Call& c) { c.plugin.Suspend(); }>},
    {FRACTAVO_OP_SET_FORMAT, Roles::Both, BeforeRole, SetFormat},
    {FRACTAVO_OP_RUN_STATE, Roles::Both, BeforeRole,
        Always<[](const Call& c) { c.plugin.SetRunState(c.thread, c.As<FractavoRunStateRecord>()); }>},
    {FRACTAVO_OP_LATENCY, Roles::Both, BeforeRole,
        Always<[](const Call& c) { c.As<uint32_t>() = c.plugin.GetThreadValue(c.thread); }>},
    {FRACTAVO_OP_PARAMETER_COUNT, Roles::Both, BeforeRole,
        Always<[](const Call& c) { c.As<uint32_t>() = c.plugin.GetParameterCount(); }>},
    {FRACTAVO_OP_ENUMERATE_PARAMETERS, Roles::Both, BeforeRole, EnumerateParameters},
    {FRACTAVO_OP_GET_PARAMETER, Roles::Both, BeforeRole,
        [](const Call& c) { return c.plugin.GetParameter(c.thread, c.As<FractavoParameterValue>()); }},
    {FRACTAVO_OP_SET_PARAMETER, Roles::Both, BeforeRole,
        [](const Call& c) { return c.plugin.SetParameter(c.thread, c.As<FractavoParameterValue>()); }},
    {FRACTAVO_OP_ITEM_COUNT, Roles::Both, BeforeRole,
        Always<[](const Call& c) { c.As<uint32_t>() = c.plugin.GetItemCount(); }>},
    {FRACTAVO_OP_ITEM_NAME, Roles::Both, BeforeRole,
        [](const Call& c) { return c.plugin.GetItemName(c.As<FractavoItemNameRecord>()); }},
    {FRACTAVO_OP_ITEM_DATA, Roles::Both, BeforeRole,
        [](const Call& c) { return c.plugin.GetItemData(c.As<FractavoItemDataRecord>()); }},
    {FRACTAVO_OP_EXTENSION, Roles::Both, BeforeRole, DispatchExtension},
    {FRACTAVO_OP_CUSTOM_MESSAGE, Roles::Both, BeforeRole,
        [](const Call& c) { return c.plugin.CustomMessage(c.thread, c.As<FractavoMessage>()); }},

    {FRACTAVO_OP_TRANSFORM_QUERY, Roles::Any, AfterRole,
        Always<[](const Call& c) { c.As<uint32_t>() = c.plugin.TransformQuery(c.As<uint32_t>()); }>},
    {FRACTAVO_OP_TRANSFORM_VALUE, Roles::Any, AfterRole,
        Always<[](const Call& c) { c.plugin.TransformSetValue(c.As<float>()); }>},
    {FRACTAVO_OP_TRANSFORM_NOTIFY, Roles::Any, None, Always<[](const Call& c) { c.plugin.TransformNotify(); }>},
    {FRACTAVO_OP_TRANSFORM_EXCHANGE, Roles::Any, AfterRole,
        Always<[](const Call& c) { c.plugin.TransformExchange(c.As<FractavoExchangeRecord>()); }>},
};
// clang-format on

bool Allows(Roles roles, uint32_t thread)
{
    // A thread value that is neither the audio nor the UI role passes only for Any.
    return roles == Roles::Any || (thread == FRACTAVO_THREAD_AUDIO && roles != Roles::UI) ||
           (thread == FRACTAVO_THREAD_UI && roles != Roles::Audio);
}

// Chooses the lock to hold while the operation runs; null means that none is taken here.
// CheckAndRun calls it after the record check, since it reads the editor record.
Util::CriticalSection* SectionFor(const Operation& operation, const Call& call)
{
    // In the pump, each event and timer locks the instance that it belongs to.
    if (operation.opcode == FRACTAVO_OP_EDITOR && call.As<FractavoEditorRecord>().opcode == FRACTAVO_EDITOR_PUMP)
        return nullptr;

    // A format change goes on to take both sections, and the UI section comes first whoever asks.
    const uint32_t role = operation.opcode == FRACTAVO_OP_SET_FORMAT ? uint32_t{FRACTAVO_THREAD_UI} : call.thread;
    // A format change called from the audio thread therefore starts with the UI section as well.
    // If two callers took the sections in opposite orders, each could wait for the other forever.
    return call.plugin.GetThreadController().Section(role);
}

// With a null record on the wrong thread, processing answers "wrong thread" because its record is
// checked after the role, while an editor call answers "no record".
FractavoStatus CheckAndRun(const Operation& operation, const Call& call)
{
    if (operation.recordCheck == RecordCheck::BeforeRole && !call.record)
        return FRACTAVO_NO_RECORD;
    if (!Allows(operation.roles, call.thread))
        return FRACTAVO_WRONG_THREAD;
    if (operation.recordCheck == RecordCheck::AfterRole && !call.record)
        return FRACTAVO_NO_RECORD;

    // Held until the operation has returned, and released as well when it throws.
    const Util::ScopedLock lock(SectionFor(operation, call));
    return operation.run(call);
}

// Handles first the opcodes that need no table row, then looks up the rest.
FractavoStatus Route(uint32_t opcode, uint32_t thread, Plugin* pPlugin, void* record)
{
    if (opcode == FRACTAVO_OP_DESCRIBE)
        return record ? PluginCore::DescribePlugin(*static_cast<FractavoDescribeRequest*>(record)) : FRACTAVO_NO_RECORD;
    if (opcode == FRACTAVO_OP_CREATE)
        return record ? Create(*static_cast<FractavoCreateRecord*>(record)) : FRACTAVO_NO_RECORD;
    if (opcode == FRACTAVO_OP_DESTROY)
    {
        // Settled before the delete, after which the pointer must not be used. Deleting null does
        // nothing, so a missing instance is only reported.
        const FractavoStatus status = pPlugin ? FRACTAVO_OK : FRACTAVO_NO_INSTANCE;
        delete pPlugin;
        return status;
    }

    const auto* pOperation = std::ranges::find_if(kOperations, [&](const Operation& o) { return o.opcode == opcode; });
    // The opcode is judged before the instance, so an unknown one is reported as such even when
    // the instance is null.
    if (pOperation == std::end(kOperations))
        return FRACTAVO_UNKNOWN_OPCODE;
    return pPlugin ? CheckAndRun(*pOperation, {*pPlugin, thread, record}) : FRACTAVO_NO_INSTANCE;
}

} // namespace

// The entry for calls from outside. The instance must be the pointer that creation handed out,
// because the cast from void cannot check it.
uint32_t PluginCore::Dispatch(uint32_t category, uint32_t opcode, uint32_t thread, void* instance,
                              void* record) noexcept
{
    if (category != FRACTAVO_CATEGORY)
        return FRACTAVO_WRONG_CATEGORY;
    // The function is noexcept, so an exception that got out would end the whole host process. Any
    // exception becomes a status instead.
    try
    {
        return Route(opcode, thread, static_cast<Plugin*>(instance), record);
    }
    catch (...)
    {
        return FRACTAVO_INTERNAL_ERROR;
    }
}
