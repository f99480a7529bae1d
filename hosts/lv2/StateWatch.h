#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace Host::LV2
{

/// Finds out when what a save would hold has changed since the host last saved or loaded it: an edit of the bank, a
/// loaded preset or bank. (MIDI assignments live in the preferences, which all instances share, not in a save.) The
/// slot that the editor shows is saved too, but it follows every note played, so a change of it alone is none. The UI
/// thread compares a fresh save with the host's a few times a second; the audio thread takes the news without a lock
/// or a heap call, and tells the host.
class StateWatch
{
public:
    using Clock = std::chrono::steady_clock;
    using Chunk = std::vector<uint8_t>;
    using Save = std::function<std::optional<Chunk>()>;

    /// At most so often a change is told. With a host's idle period (up to 30 ms) and an audio block on top, the host
    /// hears of an edit well within a quarter of a second.
    static constexpr Clock::duration kInterval = std::chrono::milliseconds(100);

    // The host's own saves and loads, on any thread but the audio thread. Afterwards the host holds what a save gives.
    std::optional<Chunk> SaveForHost(const Save& save);
    /// As SaveForHost, for a host that already holds what a save gives without asking: a new instance's state.
    void AssumeHostHolds(const Save& save);
    template <typename Load>
    bool LoadForHost(const Save& save, Load load)
    {
        const std::scoped_lock lock(m_mutex);
        const bool loaded = load();
        Settle(save());
        return loaded;
    }

    /// Compares once the interval since the last look has passed, or at once when asked to. The UI thread.
    enum class When
    {
        Due,
        Now
    };
    void Look(const Save& save, When when, Clock::time_point now = Clock::now());

    /// True once after each change that the UI thread found. The audio thread.
    bool TakeChange() noexcept { return m_changed.exchange(false, std::memory_order_acquire); }

private:
    /// What of a chunk tells the host's copy from ours: all but the slot shown.
    static Chunk Compared(Chunk chunk);

    /// What the host holds from now on; nothing when the save that would tell failed. Called with the mutex held.
    void Settle(std::optional<Chunk> chunk);

    std::mutex m_mutex;
    /// Empty while unknown: the next save that works is then taken as the host's, and is no change.
    std::optional<Chunk> m_settled;
    Clock::time_point m_nextLook{};
    std::atomic<bool> m_changed{false};
};

} // namespace Host::LV2
