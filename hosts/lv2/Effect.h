#pragma once

#include "client/Instance.h"
#include "client/Transport.h"
#include "lv2/PositionReader.h"
#include "lv2/StateWatch.h"

#include <lv2/atom/forge.h>
#include <lv2/state/state.h>

#include <array>

namespace Host::LV2
{

/// The stereo LV2 plug-in: it carries ports, events and state to one instance of the core.
class Effect
{
public:
    /// As numbered in fractavo.ttl.
    enum class Port : uint32_t
    {
        Events,
        InLeft,
        InRight,
        OutLeft,
        OutRight,
        Notify
    };

    Effect(const char* bundlePath, double sampleRate, const LV2_URID_Map& map);

    void Connect(Port port, void* pBuffer);
    void Run(uint32_t frames);

    LV2_State_Status Save(LV2_State_Store_Function store, LV2_State_Handle handle);
    LV2_State_Status Restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

    /// For the UI thread while the editor is open, and once more as it closes.
    void WatchState(StateWatch::When when);

    const Core& GetCore() const { return m_core; }
    Instance& GetInstance() { return m_instance; }

private:
    void CopyInputToOutput(uint32_t frames);
    void ApplyPositionsAt(uint32_t frame, uint32_t blockFrames);
    uint32_t NextPositionAfter(uint32_t frame, uint32_t blockFrames) const;
    void SendMidiBetween(uint32_t begin, uint32_t end, uint32_t blockFrames);
    void SendMidi(const LV2_Atom& message, uint32_t offset);
    void Process(uint32_t begin, uint32_t end);
    void WriteNotifications();
    std::optional<StateWatch::Chunk> SaveState();

    Core m_core;
    Instance m_instance;
    Transport m_transport;
    PositionReader m_positionReader;
    StateWatch m_stateWatch;
    LV2_Atom_Forge m_forge{};

    LV2_URID m_midiType;
    LV2_URID m_chunkType;
    LV2_URID m_stateKey;
    LV2_URID m_stateChanged;

    const LV2_Atom_Sequence* m_pEvents = nullptr;
    std::array<const float*, 2> m_inputs{};
    std::array<float*, 2> m_outputs{};
    LV2_Atom_Sequence* m_pNotify = nullptr;
};

} // namespace Host::LV2
