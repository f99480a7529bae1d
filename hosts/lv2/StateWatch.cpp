#include "lv2/StateWatch.h"

#include <algorithm>
#include <array>

namespace Host::LV2
{
namespace
{

// A chunk opens with the length of the bank's record, then the record's header, whose last word is the slot shown.
constexpr size_t kRecordStart = 4;
constexpr std::array<uint8_t, 4> kRecordMagic{0xDD, 0xCF, 0x0D, 0xD0};
constexpr size_t kBankStart = kRecordStart + 16;
constexpr std::array<uint8_t, 4> kBankMagic{0x6D, 0x3C, 0x64, 0x3B};
constexpr size_t kShownSlot = kBankStart + 4;
constexpr size_t kSlotWidth = 4;

bool HoldsAt(const StateWatch::Chunk& chunk, size_t offset, const std::array<uint8_t, 4>& word)
{
    return chunk.size() >= offset + word.size() && std::equal(word.begin(), word.end(), chunk.begin() + offset);
}

} // namespace

StateWatch::Chunk StateWatch::Compared(Chunk chunk)
{
    if (HoldsAt(chunk, kRecordStart, kRecordMagic) && HoldsAt(chunk, kBankStart, kBankMagic) &&
        chunk.size() >= kShownSlot + kSlotWidth)
        std::fill_n(chunk.begin() + kShownSlot, kSlotWidth, 0);
    return chunk;
}

std::optional<StateWatch::Chunk> StateWatch::SaveForHost(const Save& save)
{
    const std::scoped_lock lock(m_mutex);
    std::optional<Chunk> chunk = save();
    if (chunk)
        Settle(chunk);
    return chunk;
}

void StateWatch::AssumeHostHolds(const Save& save)
{
    const std::scoped_lock lock(m_mutex);
    Settle(save());
}

// A change found earlier but not yet told is in what the host now holds, so telling it would only mislead.
void StateWatch::Settle(std::optional<Chunk> chunk)
{
    m_settled = chunk ? std::optional(Compared(std::move(*chunk))) : std::nullopt;
    m_changed.store(false, std::memory_order_relaxed);
}

void StateWatch::Look(const Save& save, When when, Clock::time_point now)
{
    if (when == When::Due && now < m_nextLook)
        return;
    m_nextLook = now + kInterval;

    const std::scoped_lock lock(m_mutex);
    std::optional<Chunk> chunk = save();
    if (!chunk)
        return;
    Chunk compared = Compared(std::move(*chunk));
    const bool known = m_settled.has_value();
    if (known && compared == *m_settled)
        return;
    m_settled = std::move(compared);
    if (known)
        m_changed.store(true, std::memory_order_release);
}

} // namespace Host::LV2
