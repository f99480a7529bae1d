#pragma once

#include <array>
#include <cstdint>

namespace DSP
{
class TransformBase;
}

/// Elements see a long host block as several element blocks, and keep MIDI for one element block only. This holds the
/// events of the later ones until each has its turn. Audio thread; it never allocates, and drops what it has no room
/// for.
class LateMidi
{
public:
    /// Keeps the events that lie beyond the first element block and sends the others on at once.
    void Receive(uint32_t count, const uint32_t* events, const uint32_t* offsets, DSP::TransformBase& transform);

    /// Sends the events of the element block that begins at that frame of the host block, with offsets from there.
    void SendBlock(uint32_t blockStart, DSP::TransformBase& transform);

    void Clear() { m_held.count = 0; }

private:
    struct Events
    {
        static constexpr uint32_t kCapacity = 8192;

        void Add(uint32_t word, uint32_t offset);
        void SendTo(DSP::TransformBase& transform) const;

        // Zeroed when made, so that the audio thread's first events find the pages there and do not fault.
        std::array<uint32_t, kCapacity> words{};
        std::array<uint32_t, kCapacity> offsets{};
        uint32_t count = 0;
    };

    Events m_held;
    Events m_due;
};
