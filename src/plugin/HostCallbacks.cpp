/*
 * Turns typed requests into calls of the host's single callback, each with an opcode, a thread
 * role and the address of a record. A result of 0 counts as success, and answers come back in the
 * record. Messages with a selector form a second layer: HostExtensionMessage wraps them,
 * ExchangeWord and QueryText carry a number or a text through it, and the list functions are built
 * on those two. The records are locals, so their addresses are good only during the call.
 */
#include "plugin/HostCallbacks.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr uint32_t kTransportPlaying = 1;
constexpr uint32_t kTextBufferSize = 1024;

FractavoHostCall3Record MakeCall3Record(uint32_t a, uint32_t b, uint32_t c, uint64_t d, bool e)
{
    // The second and third values keep their low 24 bits only: 0x01000005 is sent as 5.
    constexpr uint32_t kLow24Bits = 0xFFFFFF;
    return {.a = a, .b = b & kLow24Bits, .c = c & kLow24Bits, .d = d, .e = e};
}

} // namespace

int32_t HostCallbacks::Call(FractavoHostOpcode opcode, uint32_t thread, void* record) const
{
    // Puts in the category and the context that the host gave, so the other methods need not know
    // them.
    return m_callback(FRACTAVO_CATEGORY, opcode, thread, m_pContext, record);
}

void HostCallbacks::HostParameterChanged(uint32_t thread, FractavoEditState state, uint32_t id, float value) const
{
    FractavoParameterEdit record{.state = state, .id = id, .value = value};
    Call(FRACTAVO_HOST_PARAMETER_CHANGED, thread, &record);
}

void HostCallbacks::HostLatencyChanged(uint32_t thread, uint32_t latency) const
{
    Call(FRACTAVO_HOST_LATENCY_CHANGED, thread, &latency);
}

int32_t HostCallbacks::HostQueryLatency(uint32_t* pLatency) const
{
    uint32_t latency = 0;
    const int32_t result = Call(FRACTAVO_HOST_QUERY_LATENCY, FRACTAVO_THREAD_UI, &latency);
    // The caller's variable changes only on success, so a default put there beforehand survives a
    // refusal.
    if (result == 0)
        *pLatency = latency;
    return result;
}

bool HostCallbacks::HostQueryTransport(bool* pPlaying, uint32_t* pA, uint32_t* pB) const
{
    FractavoTransportQuery record{};
    // On failure none of the three outputs is touched.
    if (Call(FRACTAVO_HOST_QUERY_TRANSPORT, FRACTAVO_THREAD_AUDIO, &record) != 0)
        return false;
    *pPlaying = record.state == kTransportPlaying;
    *pA = record.a;
    *pB = record.b;
    return true;
}

int32_t HostCallbacks::HostExtensionMessage(uint32_t thread, uint32_t selector, uint32_t size, void* data) const
{
    FractavoMessage record{.selector = selector, .size = size, .data = data};
    return Call(FRACTAVO_HOST_MESSAGE, thread, &record);
}

// The word goes both ways: the host reads it as the argument and may overwrite it with its answer.
bool HostCallbacks::ExchangeWord(uint32_t selector, uint32_t& word) const
{
    return HostExtensionMessage(FRACTAVO_THREAD_UI, selector, sizeof word, &word) == 0;
}

bool HostCallbacks::QueryText(uint32_t selector, uint32_t argument, String& text) const
{
    alignas(uint32_t) char buffer[kTextBufferSize] = {};
    // The argument travels in the first four bytes of the buffer that also receives the reply, so
    // the host has to read it before writing its text.
    std::memcpy(buffer, &argument, sizeof argument);
    if (HostExtensionMessage(FRACTAVO_THREAD_UI, selector, sizeof buffer, buffer) != 0)
        return false;
    text = String(buffer, sizeof buffer);
    return true;
}

uint32_t HostCallbacks::QueryHostWord() const
{
    uint32_t word = 0;
    // A refused query gives 0 even if the host has changed the word.
    return ExchangeWord(FRACTAVO_SELECTOR_HOST_WORD, word) ? word : 0;
}

String HostCallbacks::QueryHostText(uint32_t argument) const
{
    String text("");
    QueryText(FRACTAVO_SELECTOR_HOST_TEXT, argument, text);
    return text;
}

bool HostCallbacks::QueryHostList(std::vector<String>& entries) const
{
    // Old entries go first, even if the query then fails. A failure part way leaves the entries
    // read so far, so the list counts only when the result is true.
    entries.clear();
    uint32_t count = 0;
    if (!ExchangeWord(FRACTAVO_SELECTOR_LIST_COUNT, count))
        return false;

    for (uint32_t index = 0; index < count; ++index)
    {
        String entry;
        if (!QueryText(FRACTAVO_SELECTOR_LIST_ENTRY, index, entry))
            return false;
        entries.push_back(entry);
    }
    return true;
}

bool HostCallbacks::SelectHostListEntry(const String& name) const
{
    std::vector<String> entries;
    if (!QueryHostList(entries))
        return false;

    // The host is told an index, not a name, so the list is fetched afresh. Of equal names the
    // first is taken. An unknown name gives an index equal to the size, and no selection is sent.
    auto index = static_cast<uint32_t>(std::ranges::find(entries, name) - entries.begin());
    return index < entries.size() && ExchangeWord(FRACTAVO_SELECTOR_LIST_SELECT, index);
}

int32_t HostCallbacks::HostCall3(uint32_t a, uint32_t b, uint32_t c, uint64_t d, bool e) const
{
    FractavoHostCall3Record record = MakeCall3Record(a, b, c, d, e);
    return Call(FRACTAVO_HOST_CALL_3, FRACTAVO_THREAD_UI, &record);
}

int32_t HostCallbacks::HostCall4(uint32_t a, uint32_t b, uint32_t c, uint64_t d, bool e) const
{
    FractavoHostCall3Record record = MakeCall3Record(a, b, c, d, e);
    return Call(FRACTAVO_HOST_CALL_4, FRACTAVO_THREAD_UI, &record);
}

int32_t HostCallbacks::HostCall6(uint64_t a, uint64_t b, uint64_t c) const
{
    uint64_t record[] = {a, b, c};
    return Call(FRACTAVO_HOST_CALL_6, FRACTAVO_THREAD_UI, record);
}

int32_t HostCallbacks::HostCall7(uint64_t a, uint64_t b) const
{
    uint64_t record[] = {a, b};
    return Call(FRACTAVO_HOST_CALL_7, FRACTAVO_THREAD_UI, record);
}

int32_t HostCallbacks::HostCall8(uint32_t a, uint64_t b) const
{
    FractavoHostCall8Record record{.a = a, .b = b};
    return Call(FRACTAVO_HOST_CALL_8, FRACTAVO_THREAD_UI, &record);
}

bool HostCallbacks::HostCall12(uint32_t a, uint32_t b, uint32_t c, uint64_t d, uint32_t* pValue) const
{
    FractavoHostCall12Record record{.a = a, .b = b, .c = c, .d = d};
    if (Call(FRACTAVO_HOST_CALL_12, FRACTAVO_THREAD_AUDIO, &record) != 0)
        return false;
    *pValue = record.value;
    // False has two meanings: the call failed and the value is untouched, or it worked with the
    // flag at 0 and the value has been written.
    return record.flag != 0;
}

int32_t HostCallbacks::HostCall13(uint32_t role, uint8_t value) const
{
    // Any role other than audio is sent as the UI role.
    return Call(FRACTAVO_HOST_CALL_13, role == FRACTAVO_THREAD_AUDIO ? FRACTAVO_THREAD_AUDIO : FRACTAVO_THREAD_UI,
                &value);
}
