/*
 * Packs the preset's path and bank number into a fixed record for the host and unpacks it again. A
 * flag beside each field tells one that is not set from an empty path or bank 0.
 */
#include "DSP/PresetState/PresetState.h"

#include <bit>
#include <cstring>

namespace DSP::PresetState
{
namespace
{

constexpr std::size_t kMaxPathBytes = 1023;

/// The saved form.
struct [[gnu::packed]] Record
{
    std::uint8_t hasPath;
    char path[kMaxPathBytes + 1];
    std::uint8_t hasBank;
    std::uint32_t bank;
};

// The sum is 1 + 1024 + 1 + 4 = 1030. Without packing, two bytes of padding would precede the
// bank. The bank is stored in native byte order, hence the second condition.
static_assert(sizeof(Record) == PresetState::kStateSize && std::endian::native == std::endian::little);

} // namespace

PresetState::PresetState(ElementHost& host, std::uint32_t channelLayout, float sampleRate)
    : ElementDispatcher(host, "PresetState", channelLayout, sampleRate)
{
    SetNumParams(this, 0, 0, 0);
}

void PresetState::GetDefaultState(std::uint32_t size, std::uint8_t* bytes)
{
    // With both flags at 0, loading this state leaves neither a path nor a bank.
    if (size == kStateSize)
        std::memset(bytes, 0, size);
}

bool PresetState::GetState(std::uint32_t size, std::uint8_t* bytes)
{
    if (size == kStateSize)
    {
        Record record = {
            .hasPath = m_presetPath.IsValid(), .hasBank = m_builtInBank.IsValid(), .bank = m_builtInBank.m_val};
        // The initialiser has zeroed the path, so copying at most 1023 bytes always leaves a
        // closing zero.
        m_presetPath.Value().View().copy(record.path, kMaxPathBytes);
        std::memcpy(bytes, &record, size);
    }
    return true;
}

bool PresetState::SetState(std::uint32_t size, const std::uint8_t* bytes)
{
    if (size == kStateSize)
    {
        Record record;
        std::memcpy(&record, bytes, size);
        m_presetPath = record.hasPath ? checked_value(String(record.path, kMaxPathBytes)) : checked_value<String>();
        m_builtInBank = record.hasBank ? checked_uint(record.bank) : checked_uint();
    }
    return true;
}

} // namespace DSP::PresetState
