/*
 * Converts gesture records and whole banks to and from a compact binary stream. A bank is a header
 * followed by numbered records, and a record holds its type and name, the stutter lanes, the
 * lengths and the generator lanes. Each reader mirrors its writer field by field, so a change to
 * one needs the same change in the other. Numbers are gathered in a NumberRun before they reach
 * the stream. Stream errors are thrown inside and turned into false at the WriteBinary and
 * ReadBinary functions.
 */
#include "Model/Storage/BinaryForm.h"

#include "Model/Storage/FormatVersion.h"
#include "Model/Storage/RecordCheck.h"
#include "Util/Files/DataStream.h"
#include "Util/System/Contract.h"

#include <algorithm>
#include <array>
#include <cstring>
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

// These mark the start of a bank, a record and a lane. The readers refuse any other number there,
// so changing one makes existing data unreadable.
constexpr uint32_t kBankMagic = 0x3B643C6D;
constexpr uint32_t kRecordMagic = 0x3A6B47D4;
constexpr uint32_t kLaneMagic = 0x235B235D;

/// A bool is stored in a byte of its own, 1 or 0.
using StoredBool = signed char;

/// Gathers numbers as a stream stores them, in its byte order, so that the many numbers of a gesture reach the stream
/// in a few runs: a bank holds tens of thousands of them, and a host saves every new instance as it starts.
class NumberRun
{
public:
    /// Room for the largest part of a gesture that is gathered at once: its list of stutter lengths, which is larger
    /// than its lanes.
    static constexpr size_t kCapacity = sizeof(uint32_t) * (3 + 4 * LengthSnapshot::kCapacity);

    // The byte order is taken once, so the stream must keep it until WriteTo.
    explicit NumberRun(const DataStream& stream) : m_bSwapped(stream.GetByteOrder() >= DataStream::BigEndian) {}

    template <class T>
    NumberRun& Add(T value)
    {
        // A bool is refused, so that callers convert it to StoredBool and its stored width stays
        // fixed at one byte.
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        constexpr size_t kWidth = sizeof(T);
        FRACTAVO_EXPECT(m_size + kWidth <= kCapacity);
        unsigned char* const pFirst = m_bytes.data() + m_size;
        std::memcpy(pFirst, &value, kWidth);
        // Reversing turns the bytes 01 00 00 00 of a 32-bit 1 into 00 00 00 01.
        if (m_bSwapped)
            std::reverse(pFirst, pFirst + kWidth);
        m_size += kWidth;
        return *this;
    }

    void WriteTo(DataStream& stream)
    {
        stream.Write(static_cast<unsigned>(m_size), m_bytes.data());
        // Empties the run for further use; the old bytes stay but are not written again.
        m_size = 0;
    }

private:
    bool m_bSwapped;
    size_t m_size = 0;
    std::array<unsigned char, kCapacity> m_bytes;
};

template <class Value>
void WriteValues(NumberRun& run, const ParamArray<Value>& values)
{
    // The count is stored in the type that size() returns, while ReadValues takes it back with
    // GetUInt, so both must have the same width.
    run.Add(values.size());
    for (const Value value : values)
    {
        if constexpr (std::is_same_v<Value, bool>)
            run.Add(static_cast<StoredBool>(value));
        else
            run.Add(value);
    }
}

// Values beyond an array's room belong to no parameter, and are dropped.
template <class Value>
bool ReadValues(DataStream& stream, ParamArray<Value>& values)
{
    const uint32_t count = stream.GetUInt();
    // Checked before anything is sized or skipped by the count. With 100 bytes left and four-byte
    // values, a count of 25 passes and 26 is refused.
    if (count > stream.GetRemaining() / sizeof(Value))
        return false;

    const uint32_t kept = std::min(count, ParamArray<Value>::kCapacity);
    values.resize(kept);
    if constexpr (std::is_same_v<Value, bool>)
    {
        static_assert(sizeof(bool) == sizeof(StoredBool));
        std::array<StoredBool, ParamArray<bool>::kCapacity> stored;
        stream.ExtractAll(std::span(stored.data(), kept));
        // Stored bytes are not read straight into bools, since a byte other than 0 or 1 is no
        // valid bool. Any nonzero byte becomes true.
        std::ranges::transform(std::span(stored.data(), kept), values.begin(), [](StoredBool b) { return b != 0; });
    }
    else
    {
        stream.ExtractAll(std::span(values.begin(), kept));
    }
    // Steps over the dropped values, or the next array would be read from the middle of this one.
    stream.Skip((count - kept) * static_cast<uint32_t>(sizeof(Value)));
    return true;
}

void WriteLanes(DataStream& stream, std::span<const ElementParamValues> lanes)
{
    // The four numbers are the lane's magic and the counts of its three arrays. The assertion
    // below adds one more for the number of lanes, which proves at compile time that all lanes fit
    // in one run.
    constexpr size_t kMostLaneBytes = sizeof(uint32_t) * 4 + ParamArray<float>::kCapacity * sizeof(float) +
                                      ParamArray<bool>::kCapacity * sizeof(StoredBool) +
                                      ParamArray<uint32_t>::kCapacity * sizeof(uint32_t);
    static_assert(sizeof(uint32_t) + DSP::Fractavo::StutterElement::Count * kMostLaneBytes <= NumberRun::kCapacity);
    FRACTAVO_EXPECT(lanes.size() <= DSP::Fractavo::StutterElement::Count);

    NumberRun run(stream);
    run.Add(static_cast<uint32_t>(lanes.size()));
    for (const ElementParamValues& lane : lanes)
    {
        run.Add(kLaneMagic);
        WriteValues(run, lane.floats);
        WriteValues(run, lane.bools);
        WriteValues(run, lane.uints);
    }
    run.WriteTo(stream);
}

bool ReadLanes(DataStream& stream, std::span<ElementParamValues> lanes)
{
    // The number of lanes must match exactly. The && chain keeps the reads in stored order and
    // stops at the first part that fails.
    return stream.GetUInt() == lanes.size() && std::ranges::all_of(lanes, [&](ElementParamValues& lane) {
               return stream.GetUInt() == kLaneMagic && ReadValues(stream, lane.floats) &&
                      ReadValues(stream, lane.bools) && ReadValues(stream, lane.uints);
           });
}

// A length is stored as four 32-bit numbers: its kind, MIDI note, note value and modifier.
constexpr size_t kNumbersPerLength = 4;

// Only the lengths in use are stored, between their count and the two indices. Three lengths make
// 1 + 3 * 4 + 2 = 15 numbers, or 60 bytes.
void WriteLengths(DataStream& stream, const LengthSnapshot& lengths)
{
    NumberRun run(stream);
    run.Add(static_cast<uint32_t>(lengths.Used().size()));
    for (const ZevizevLength& length : lengths.Used())
    {
        run.Add(static_cast<uint32_t>(length.kind)).Add(length.midiNote);
        run.Add(length.noteValue.index).Add(length.noteValue.modifier);
    }
    run.Add(lengths.startIndex).Add(lengths.endIndex).WriteTo(stream);
}

bool ReadLengths(DataStream& stream, LengthSnapshot& lengths)
{
    stream.Extract(lengths.count);
    // Must come before the count is used, since it sizes the part of the fixed array that is
    // filled next.
    if (lengths.count > LengthSnapshot::kCapacity)
        return false;

    // They move as one run, since a bank holds thousands of them.
    std::array<uint32_t, kNumbersPerLength * LengthSnapshot::kCapacity> stored;
    stream.ExtractAll(std::span(stored).first(kNumbersPerLength * lengths.count));
    auto pNext = stored.cbegin();
    for (ZevizevLength& length : std::span(lengths.items).first(lengths.count))
    {
        // Any number is accepted as a kind here; ReadBinary passes the finished record to
        // CheckAndRepair before it answers true.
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

// Fills the record as it reads, so after false it may hold a mixture of old and new values and
// should be discarded.
bool ReadBinary(DataStream& stream, GestureRecord& record, const GestureRecord& defaults)
{
    return ::Exception::FalseOn<DataStreamIO>([&] {
        // The first GetUInt takes the magic and the second the version, an order that ||
        // guarantees. Only versions below the oldest supported are refused.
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
            // The slot number goes in front of its record. The inner call turns its own stream
            // errors into false, so its answer has to be tested here.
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

        // Each slot starts as the default gesture, so slots that the stream does not mention still
        // hold a usable one. If a slot appears twice, the later record wins.
        state.bank.assign(kSlotCount, defaults);
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t slot = stream.GetUInt();
            // The range test comes first because the slot indexes the bank in the same condition.
            if (slot >= kSlotCount || !ReadBinary(stream, state.bank[slot], defaults))
                return false;
        }
        return true;
    });
}

} // namespace Model
