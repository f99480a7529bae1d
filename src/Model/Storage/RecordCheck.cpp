/*
 * Decides whether a gesture record can be used and mends it in place. Refusal comes first and
 * leaves the record as it was; after that each repair succeeds. The repairs build on one another:
 * lanes are brought to the size of the defaults and made finite before single frequencies in them
 * are looked up by index.
 */
#include "Model/Storage/RecordCheck.h"

#include "Util/Files/DataStream.h"

#include <cmath>

namespace Model
{
namespace
{

using namespace DSP::Fractavo;

template <class Value>
void FitToSize(ParamArray<Value>& values, const ParamArray<Value>& defaults)
{
    // The current size is also the index of the first missing value: with 3 of 5 present, defaults
    // 3 and 4 are appended. Surplus values are cut off below.
    while (values.size() < defaults.size())
        values.push_back(defaults[values.size()]);
    values.resize(defaults.size());
}

void RepairLane(ElementParamValues& lane, const ElementParamValues& defaults)
{
    FitToSize(lane.floats, defaults.floats);
    FitToSize(lane.bools, defaults.bools);
    FitToSize(lane.uints, defaults.uints);
    // Both arrays have the same size by now, so one index serves both. Only floats can hold
    // infinity or NaN.
    for (uint32_t index = 0; index < lane.floats.size(); ++index)
    {
        if (!std::isfinite(lane.floats[index]))
            lane.floats[index] = defaults.floats[index];
    }
}

// Frequencies sweep on a logarithmic scale, which has no place for 0 or less.
void RepairFrequencies(GestureRecord& record, const GestureRecord& defaults)
{
    const auto repair = [&](ElementType type, uint32_t element, std::initializer_list<uint32_t> params) {
        for (const uint32_t param : params)
        {
            // The reference makes the assignment reach the record itself. NaN would slip through
            // this comparison, but RepairLane has already replaced it.
            if (float& frequency = record.GetLane(type, element)->floats[param]; frequency <= 0.0f)
                frequency = defaults.GetLane(type, element)->floats[param];
        }
    };
    const std::initializer_list<uint32_t> cutoffs = {FilterParam::CutoffStart, FilterParam::CutoffEnd};
    const std::initializer_list<uint32_t> rates = {LofiParam::Start, LofiParam::End};
    const std::initializer_list<uint32_t> bands = {BandpassParam::LeftCutoffStart, BandpassParam::LeftCutoffEnd,
                                                   BandpassParam::RightCutoffStart, BandpassParam::RightCutoffEnd};

    // Both sides are mended whatever the record's type is.
    repair(ElementType::Stutter, StutterElement::Lowpass, cutoffs);
    repair(ElementType::Stutter, StutterElement::Highpass, cutoffs);
    repair(ElementType::Stutter, StutterElement::Lofi, rates);
    repair(ElementType::Stutter, StutterElement::Bandpass, bands);
    repair(ElementType::Generator, GeneratorElement::Lofi, rates);
    repair(ElementType::Generator, GeneratorElement::Bandpass, bands);
}

bool IsPossible(const ZevizevLength& length)
{
    // Only the fields that the kind uses are judged; a kind that is neither of the two is
    // impossible.
    if (length.kind == ZevizevLength::Kind::MidiNote)
        return length.midiNote < kMidiNoteCount;
    return length.kind == ZevizevLength::Kind::Rhythm && length.noteValue.index < NoteValue::IndexCount &&
           length.noteValue.modifier < NoteValue::ModifierCount;
}

// Every type of gesture gets a usable list, since any can be turned into a stutter.
void RepairLengths(LengthSnapshot& lengths, const LengthSnapshot& defaults)
{
    // A count of 0 would make count - 1 below wrap around to 4294967295, so the defaults must hold
    // at least one length.
    if (lengths.count == 0)
        lengths = defaults;
    for (ZevizevLength& length : std::span(lengths.items).first(lengths.count))
    {
        if (!IsPossible(length))
            length = ZevizevLength();
    }
    // With three lengths, an index of 7 becomes 2. Start and end are limited separately, and their
    // order is not changed.
    lengths.startIndex = std::min(lengths.startIndex, lengths.count - 1);
    lengths.endIndex = std::min(lengths.endIndex, lengths.count - 1);
}

} // namespace

bool CheckAndRepair(GestureRecord& record, const GestureRecord& defaults)
{
    // The count must be refused before RepairLengths takes that many items from the fixed array.
    if (record.type > KeyType::Generator || record.lengths.count > LengthSnapshot::kCapacity ||
        record.name.GetLength() > Util::DataStream::kMaxTextLength)
    {
        return false;
    }

    for (size_t element = 0; element < record.stutterLanes.size(); ++element)
        RepairLane(record.stutterLanes[element], defaults.stutterLanes[element]);
    for (size_t element = 0; element < record.generatorLanes.size(); ++element)
        RepairLane(record.generatorLanes[element], defaults.generatorLanes[element]);
    RepairFrequencies(record, defaults);
    RepairLengths(record.lengths, defaults.lengths);
    return true;
}

} // namespace Model
