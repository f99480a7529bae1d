#include "lv2/Effect.h"

#include <lv2/atom/util.h>
#include <lv2/midi/midi.h>

#include <algorithm>

namespace Host::LV2
{
namespace
{

// An event that the host placed outside the block still counts: it may be a note-off.
uint32_t FrameOf(const LV2_Atom_Event& event, uint32_t blockFrames)
{
    return static_cast<uint32_t>(std::clamp<int64_t>(event.time.frames, 0, std::max(blockFrames, 1u) - 1));
}

} // namespace

Effect::Effect(const char* bundlePath, double sampleRate, const LV2_URID_Map& map)
    : m_core(bundlePath),
      m_instance(m_core, {.sampleRate = static_cast<float>(sampleRate), .hostFormat = FRACTAVO_FORMAT_OTHER}),
      m_transport(sampleRate),
      m_positionReader(map),
      m_midiType(map.map(map.handle, LV2_MIDI__MidiEvent)),
      m_chunkType(map.map(map.handle, LV2_ATOM__Chunk)),
      m_stateKey(map.map(map.handle, "urn:qvortex:fractavo#state")),
      m_stateChanged(map.map(map.handle, LV2_STATE__StateChanged))
{
    lv2_atom_forge_init(&m_forge, const_cast<LV2_URID_Map*>(&map));
    // Until the host loads a state, it holds what a new instance holds.
    m_stateWatch.AssumeHostHolds([this] { return SaveState(); });
}

void Effect::Connect(Port port, void* pBuffer)
{
    switch (port)
    {
    case Port::Events:
        m_pEvents = static_cast<const LV2_Atom_Sequence*>(pBuffer);
        break;
    case Port::InLeft:
    case Port::InRight:
        m_inputs[port == Port::InRight] = static_cast<const float*>(pBuffer);
        break;
    case Port::OutLeft:
    case Port::OutRight:
        m_outputs[port == Port::OutRight] = static_cast<float*>(pBuffer);
        break;
    case Port::Notify:
        m_pNotify = static_cast<LV2_Atom_Sequence*>(pBuffer);
        break;
    }
}

// The core takes one transport for each call, so a position in the middle of the block splits it.
void Effect::Run(uint32_t frames)
{
    CopyInputToOutput(frames);
    WriteNotifications();

    uint32_t begin = 0;
    do
    {
        ApplyPositionsAt(begin, frames);
        const uint32_t end = NextPositionAfter(begin, frames);
        SendMidiBetween(begin, end, frames);
        Process(begin, end);
        begin = end;
    } while (begin < frames);
}

void Effect::ApplyPositionsAt(uint32_t frame, uint32_t blockFrames)
{
    LV2_ATOM_SEQUENCE_FOREACH(m_pEvents, pEvent)
    {
        if (FrameOf(*pEvent, blockFrames) == frame && m_positionReader.IsPosition(pEvent->body))
            m_positionReader.Apply(pEvent->body, m_transport);
    }
}

uint32_t Effect::NextPositionAfter(uint32_t frame, uint32_t blockFrames) const
{
    LV2_ATOM_SEQUENCE_FOREACH(m_pEvents, pEvent)
    {
        if (FrameOf(*pEvent, blockFrames) > frame && m_positionReader.IsPosition(pEvent->body))
            return FrameOf(*pEvent, blockFrames);
    }
    return blockFrames;
}

// Events of a block without frames are sent too: the core keeps them for the next one.
void Effect::SendMidiBetween(uint32_t begin, uint32_t end, uint32_t blockFrames)
{
    LV2_ATOM_SEQUENCE_FOREACH(m_pEvents, pEvent)
    {
        const uint32_t frame = FrameOf(*pEvent, blockFrames);
        if (pEvent->body.type == m_midiType && frame >= begin && frame < std::max(end, 1u))
            SendMidi(pEvent->body, frame - begin);
    }
}

// Any input may share its buffer with any output, so both samples are read before either is written.
void Effect::CopyInputToOutput(uint32_t frames)
{
    for (uint32_t i = 0; i < frames; ++i)
    {
        const float left = m_inputs[0][i];
        const float right = m_inputs[1][i];
        m_outputs[0][i] = left;
        m_outputs[1][i] = right;
    }
}

void Effect::SendMidi(const LV2_Atom& message, uint32_t offset)
{
    std::array<uint8_t, 3> bytes{};
    if (message.size > bytes.size())
        return;
    std::copy_n(static_cast<const uint8_t*>(LV2_ATOM_BODY_CONST(&message)), message.size, bytes.begin());
    m_instance.SendMidi({.offset = offset, .status = bytes[0], .data1 = bytes[1], .data2 = bytes[2]});
}

void Effect::Process(uint32_t begin, uint32_t end)
{
    std::array channels{m_outputs[0] + begin, m_outputs[1] + begin};
    m_instance.Process(channels, end - begin, m_transport.TimeInfo());
    m_transport.Advance(end - begin);
}

// The host gives the port's capacity in the sequence's size, and takes back what was written in it.
void Effect::WriteNotifications()
{
    if (!m_pNotify)
        return;
    constexpr uint32_t kStateChangedSize = sizeof(LV2_Atom_Sequence) + sizeof(LV2_Atom_Event) + sizeof(LV2_Atom_Object);
    const uint32_t capacity = m_pNotify->atom.size;
    // Too small for even an empty sequence: its size then says that nothing was written, not how much room it had.
    if (capacity < sizeof(LV2_Atom_Sequence))
    {
        m_pNotify->atom.size = 0;
        return;
    }

    LV2_Atom_Forge_Frame sequence;
    lv2_atom_forge_set_buffer(&m_forge, reinterpret_cast<uint8_t*>(m_pNotify), capacity);
    lv2_atom_forge_sequence_head(&m_forge, &sequence, 0);
    if (capacity >= kStateChangedSize && m_stateWatch.TakeChange())
    {
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_frame_time(&m_forge, 0);
        lv2_atom_forge_object(&m_forge, &object, 0, m_stateChanged);
        lv2_atom_forge_pop(&m_forge, &object);
    }
    lv2_atom_forge_pop(&m_forge, &sequence);
}

std::optional<StateWatch::Chunk> Effect::SaveState()
{
    return m_instance.SaveState();
}

void Effect::WatchState(StateWatch::When when)
{
    m_stateWatch.Look([this] { return SaveState(); }, when);
}

LV2_State_Status Effect::Save(LV2_State_Store_Function store, LV2_State_Handle handle)
{
    const auto chunk = m_stateWatch.SaveForHost([this] { return SaveState(); });
    if (!chunk)
        return LV2_STATE_ERR_UNKNOWN;
    return store(handle, m_stateKey, chunk->data(), chunk->size(), m_chunkType,
                 LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

LV2_State_Status Effect::Restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle)
{
    size_t size = 0;
    uint32_t type = 0;
    uint32_t flags = 0;
    const auto* pChunk = static_cast<const uint8_t*>(retrieve(handle, m_stateKey, &size, &type, &flags));
    if (!pChunk)
        return LV2_STATE_ERR_NO_PROPERTY;
    if (type != m_chunkType)
        return LV2_STATE_ERR_BAD_TYPE;
    const bool loaded =
        m_stateWatch.LoadForHost([this] { return SaveState(); }, [&] { return m_instance.LoadState({pChunk, size}); });
    return loaded ? LV2_STATE_SUCCESS : LV2_STATE_ERR_UNKNOWN;
}

} // namespace Host::LV2
