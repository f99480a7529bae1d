#pragma once

#include "Util/System/CriticalSection.h"
#include "Util/Text/String.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace DSP
{

class ElementCommand;

/// A ring of commands on their way from one thread to another; it does not own them.
///
/// Each end has two ways in. Threads that may wait use Push and Pop: writers share one lock and readers another, so
/// that the two ends meet only while the ring grows. The audio thread may not wait, so it takes no lock: it claims
/// the ring with a try (`AudioSide`), which fails only while the ring grows, and then pushes or pops without a lock.
/// Whoever uses the audio thread's way at one end must be the only one there at that moment: in an element, the
/// processing section keeps them apart.
class CommandFifo
{
public:
    enum class WhenFull
    {
        Refuse,
        Grow
    };

    /// A ring of n slots holds n - 1 commands.
    CommandFifo(const String& name, std::uint32_t slots, WhenFull whenFull);

    bool Push(ElementCommand* command);
    bool Pop(ElementCommand*& command);

    /// The ring, held for the audio thread's way in as long as this lives. It never waits and never allocates.
    class [[nodiscard]] AudioSide
    {
    public:
        explicit AudioSide(CommandFifo& fifo) noexcept;
        ~AudioSide();
        AudioSide(const AudioSide&) = delete;
        AudioSide& operator=(const AudioSide&) = delete;

        /// False while the ring grows: then nothing may be done, and the caller tries again later.
        explicit operator bool() const noexcept { return m_bClaimed; }

        std::uint32_t GetCount() const noexcept;
        bool IsFull() const noexcept;
        /// False when full: this way in never grows the ring.
        bool Push(ElementCommand* command) const noexcept;
        bool Pop(ElementCommand*& command) const noexcept;

    private:
        CommandFifo& m_fifo;
        bool m_bClaimed;
    };

    /// Takes no lock; exact only while neither end changes it.
    std::uint32_t GetCount() const noexcept;

    /// Grows the ring now, so that holding this many commands will not make a writer allocate.
    void Reserve(std::uint32_t commands);

private:
    void Grow();
    std::uint32_t SlotAfter(std::uint32_t slot) const;
    bool PushUnlocked(ElementCommand* command);
    bool PopUnlocked(ElementCommand*& command);

    WhenFull m_whenFull;
    std::atomic<std::uint32_t> m_readIndex = 0;
    std::atomic<std::uint32_t> m_writeIndex = 0;
    std::atomic<std::uint32_t> m_slots; ///< the size of the ring, for those who hold neither lock
    std::vector<ElementCommand*> m_ring;
    Util::CriticalSection m_readLock;
    Util::CriticalSection m_writeLock;
    std::atomic<bool> m_claimedForAudio = false; ///< also held while the ring grows, so that the two exclude each other
};

} // namespace DSP
