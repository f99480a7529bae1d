#include "Model/Storage/BinaryForm.h"

#include "Model/Storage/FormatVersion.h"
#include "Model/Storage/RecordCheck.h"
#include "Util/Files/DataStream.h"

#include <algorithm>
#include <array>
#include <span>
#include <type_traits>

namespace Model
{
namespace
{

using DSP::Fractavo::ElementParamValues;
using DSP::Fractavo::LengthSnapshot;
using DSP::Fractavo::ParamArray;
using Util::DataStream;
using Util::Exception::DataStreamIO;

constexpr uint32_t kBankMagic = 0x3B643C6D;
constexpr uint32_t kRecordMagic = 0x3A6B47D4;
constexpr uint32_t kLaneMagic = 0x235B235D;

/// A bool is stored in a byte of its own, 1 or 0.
using StoredBool = signed char;

template <class Value>
void WriteValues(DataStream& stream, const ParamArray<Value>& values)
{
    stream.Insert(values.size());
    if constexpr (std::is_same_v<Value, bool>)
    {
        std::array<StoredBool, ParamArray<bool>::kCapacity> stored;
        std::ranges::copy(values, stored.begin());
        stream.InsertAll(std::span<const StoredBool>(stored.data(), values.size()));
    }
    else
    {
        stream.InsertAll(std::span<const Value>(values.begin(), values.end()));
    }
}

// Values beyond an array's room belong to no parameter, and are dropped.
template <class Value>
bool ReadValues(DataStream& stream, ParamArray<Value>& values)
{
    const uint32_t count = stream.GetUInt();
    if (count > stream.GetRemaining() / sizeof(Value))
        return false;

    const uint32_t kept = std::min(count, ParamArray<Value>::kCapacity);
    values.resize(kept);
    if constexpr (std::is_same_v<Value, bool>)
    {
        static_assert(sizeof(bool) == sizeof(StoredBool));
        std::array<StoredBool, ParamArray<bool>::kCapacity> stored;
        stream.ExtractAll(std::span(stored.data(), kept));
        std::ranges::transform(std::span(stored.data(), kept), values.begin(), [](StoredBool b) { return b != 0; });
    }
    else
    {
        stream.ExtractAll(std::span(values.begin(), kept));
    }
    stream.Skip((count - kept) * static_cast<uint32_t>(sizeof(Value)));
    return true;
}

void WriteLanes(DataStream& stream, std::span<const ElementParamValues> lanes)
{
    stream.Insert(static_cast<uint32_t>(lanes.size()));
    for (const ElementParamValues& lane : lanes)
    {
        stream.Insert(kLaneMagic);
        WriteValues(stream, lane.floats);
        WriteValues(stream, lane.bools);
        WriteValues(stream, lane.uints);
    }
}

bool ReadLanes(DataStream& stream, std::span<ElementParamValues> lanes)
{
    return stream.GetUInt() == lanes.size() && std::ranges::all_of(lanes, [&](ElementParamValues& lane) {
               return stream.GetUInt() == kLaneMagic && ReadValues(stream, lane.floats) &&
                      ReadValues(stream, lane.bools) && ReadValues(stream, lane.uints);
           });
}

// A length is stored as four 32-bit numbers: its kind, MIDI note, note value and modifier. A list's lengths move as
// one run, since a bank holds thousands of them.
constexpr size_t kNumbersPerLength = 4;
using StoredLengths = std::array<uint32_t, kNumbersPerLength * LengthSnapshot::kCapacity>;

void WriteLengths(DataStream& stream, const LengthSnapshot& lengths)
{
    StoredLengths stored;
    auto pNext = stored.begin();
    for (const ZevizevLength& length : lengths.Used())
    {
        *pNext++ = static_cast<uint32_t>(length.kind);
        *pNext++ = length.midiNote;
        *pNext++ = length.noteValue.index;
        *pNext++ = length.noteValue.modifier;
    }
    stream.Insert(static_cast<uint32_t>(lengths.Used().size()));
    stream.InsertAll(std::span<const uint32_t>(stored.begin(), pNext));
    stream.Insert(lengths.startIndex).Insert(lengths.endIndex);
}

bool ReadLengths(DataStream& stream, LengthSnapshot& lengths)
{
    stream.Extract(lengths.count);
    if (lengths.count > LengthSnapshot::kCapacity)
        return false;

    StoredLengths stored;
    stream.ExtractAll(std::span(stored).first(kNumbersPerLength * lengths.count));
    auto pNext = stored.cbegin();
    for (ZevizevLength& length : std::span(lengths.items).first(lengths.count))
    {
        length.kind = ZevizevLength::Kind{*pNext++};
        length.midiNote = *pNext++;
        length.noteValue.index = *pNext++;
        length.noteValue.modifier = *pNext++;
    }
    stream.Extract(lengths.startIndex).Extract(lengths.endIndex);
    return true;
}

} // namespace

bool WriteBinary(DataStream& stream, const GestureRecord& record)
{
    return ::Exception::FalseOn<DataStreamIO>([&] {
        stream.Insert(kRecordMagic)
            .Insert(kFormatVersion)
            .Insert(static_cast<uint32_t>(record.type))
            .Insert(record.name);
        WriteLanes(stream, record.stutterLanes);
        WriteLengths(stream, record.lengths);
        WriteLanes(stream, record.generatorLanes);
        return true;
    });
}

bool ReadBinary(DataStream& stream, GestureRecord& record, const GestureRecord& defaults)
{
    return ::Exception::FalseOn<DataStreamIO>([&] {
        if (stream.GetUInt() != kRecordMagic || stream.GetUInt() < kOldestFormatVersion)
            return false;
        record.type = KeyType{stream.GetUInt()};
        stream.Extract(record.name);
        return ReadLanes(stream, record.stutterLanes) && ReadLengths(stream, record.lengths) &&
               ReadLanes(stream, record.generatorLanes) && CheckAndRepair(record, defaults);
    });
}

bool WriteBinary(DataStream& stream, const Bank& bank, uint32_t currentSlot)
{
    return ::Exception::FalseOn<DataStreamIO>([&] {
        stream.Insert(kBankMagic).Insert(currentSlot).Insert(static_cast<uint32_t>(bank.size()));
        for (uint32_t slot = 0; slot < bank.size(); ++slot)
        {
            if (!WriteBinary(stream.Insert(slot), bank[slot]))
                return false;
        }
        return true;
    });
}

bool ReadBinary(DataStream& stream, BankState& state, const GestureRecord& defaults)
{
    return ::Exception::FalseOn<DataStreamIO>([&] {
        if (stream.GetUInt() != kBankMagic)
            return false;
        stream.Extract(state.currentSlot);
        const uint32_t count = stream.GetUInt();
        if (count > kSlotCount)
            return false;

        state.bank.assign(kSlotCount, defaults);
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t slot = stream.GetUInt();
            if (slot >= kSlotCount || !ReadBinary(stream, state.bank[slot], defaults))
                return false;
        }
        return true;
    });
}

} // namespace Model
