#pragma once

#include "Util/Text/String.h"

#include <fractavo/fractavo.h>

#include <vector>

/// The core's calls into its wrapper, one typed operation for each. An int32_t result is the wrapper's: 0 for success.
/// A small value that may be copied and used from both threads.
class HostCallbacks
{
public:
    HostCallbacks(FractavoHostCallback callback, void* pContext) : m_callback(callback), m_pContext(pContext) {}

    void HostParameterChanged(uint32_t thread, FractavoEditState state, uint32_t id, float value) const;
    void HostLatencyChanged(uint32_t thread, uint32_t latency) const;
    int32_t HostEnterUICode(uint32_t thread) const { return Call(FRACTAVO_HOST_ENTER_UI_CODE, thread); }
    int32_t HostLeaveUICode(uint32_t thread) const { return Call(FRACTAVO_HOST_LEAVE_UI_CODE, thread); }

    // A query that fails leaves its outputs alone.
    int32_t HostQueryLatency(uint32_t* pLatency) const;
    bool HostQueryTransport(bool* pPlaying, uint32_t* pA, uint32_t* pB) const;

    // Messages by selector, from the UI thread. A failure gives 0, the empty text or false.
    int32_t HostExtensionMessage(uint32_t thread, uint32_t selector, uint32_t size, void* data) const;
    uint32_t QueryHostWord() const;
    String QueryHostText(uint32_t argument) const;
    bool QueryHostList(std::vector<String>& entries) const;
    bool SelectHostListEntry(const String& name) const;

    // Offered to elements; what they mean is between those and a wrapper.
    int32_t HostCall2(uint32_t thread = FRACTAVO_THREAD_UI) const { return Call(FRACTAVO_HOST_CALL_2, thread); }
    int32_t HostCall3(uint32_t a, uint32_t b, uint32_t c, uint64_t d, bool e) const;
    int32_t HostCall4(uint32_t a, uint32_t b, uint32_t c, uint64_t d, bool e) const;
    int32_t HostCall5() const { return Call(FRACTAVO_HOST_CALL_5, FRACTAVO_THREAD_UI); }
    int32_t HostCall6(uint64_t a, uint64_t b, uint64_t c) const;
    int32_t HostCall7(uint64_t a, uint64_t b) const;
    int32_t HostCall8(uint32_t a, uint64_t b) const;
    bool HostCall12(uint32_t a, uint32_t b, uint32_t c, uint64_t d, uint32_t* pValue) const;
    int32_t HostCall13(uint32_t role, uint8_t value) const;

private:
    int32_t Call(FractavoHostOpcode opcode, uint32_t thread, void* record = nullptr) const;
    bool ExchangeWord(uint32_t selector, uint32_t& word) const;
    bool QueryText(uint32_t selector, uint32_t argument, String& text) const;

    FractavoHostCallback m_callback;
    void* m_pContext;
};
