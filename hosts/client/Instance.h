#pragma once

#include "client/Core.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Host
{

struct MidiEvent
{
    uint32_t offset = 0; ///< frames from the start of the next block
    uint8_t status = 0;
    uint8_t data1 = 0;
    uint8_t data2 = 0;
};

struct InstanceSettings
{
    float sampleRate = 48000.0f;
    uint32_t channelLayout = FRACTAVO_LAYOUT_STEREO;
    FractavoHostFormat hostFormat = FRACTAVO_FORMAT_STANDALONE;
};

/// One instance of the effect, as a C++ class over the entry. It adds nothing to what the core does.
class Instance
{
public:
    /// Throws std::runtime_error if the core refuses.
    Instance(const Core& core, const InstanceSettings& settings);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    FractavoStatus Call(FractavoOpcode opcode, FractavoThread thread, void* record = nullptr) noexcept;

    /// Brackets a stretch of processing. Starting clears what the last one left behind.
    void Start() noexcept;
    void Stop() noexcept;

    // For the audio thread; neither allocates.
    void SendMidi(const MidiEvent& event) noexcept;
    void Process(std::span<float*> channels, uint32_t frames, const FractavoTimeInfo& time) noexcept;

    // For the UI thread.
    FractavoStatus SetFormat(float sampleRate, uint32_t channelLayout = FRACTAVO_LAYOUT_STEREO) noexcept;
    std::optional<std::vector<uint8_t>> SaveState();
    [[nodiscard]] bool LoadState(std::span<const uint8_t> chunk) noexcept;

    /// Opens the editor inside an X11 window and answers its own window, or 0 if it could not be opened.
    uintptr_t OpenEditor(uintptr_t parentWindow) noexcept;
    void CloseEditor() noexcept;

    /// Lets the core handle events, timers and painting. Call it every 10 to 30 ms while the editor is open.
    void Pump() noexcept;

private:
    bool CallState(FractavoStateRecord& record) noexcept;

    const Core& m_core;
    void* m_pInstance = nullptr;
};

} // namespace Host
