#include "lv2/StateWatch.h"

namespace Host::LV2
{

std::optional<StateWatch::Chunk> StateWatch::SaveForHost(const Save& save)
{
    const std::scoped_lock lock(m_mutex);
    std::optional<Chunk> chunk = save();
    if (chunk)
        Settle(*chunk);
    return chunk;
}

void StateWatch::AssumeHostHolds(const Save& save)
{
    const std::scoped_lock lock(m_mutex);
    if (std::optional<Chunk> chunk = save())
        Settle(std::move(*chunk));
}

// A change found earlier but not yet told is in what the host now holds, so telling it would only mislead.
void StateWatch::Settle(Chunk chunk)
{
    m_settled = std::move(chunk);
    m_changed.store(false, std::memory_order_relaxed);
}

void StateWatch::Look(const Save& save, When when, Clock::time_point now)
{
    if (when == When::Due && now < m_nextLook)
        return;
    m_nextLook = now + kInterval;

    const std::scoped_lock lock(m_mutex);
    std::optional<Chunk> chunk = save();
    if (!chunk || *chunk == m_settled)
        return;
    m_settled = std::move(*chunk);
    m_changed.store(true, std::memory_order_release);
}

} // namespace Host::LV2
