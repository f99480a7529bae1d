/*
 * Keeps a bounded list of distinct repeat lengths and two indexes that select a range of it.
 * Rhythmic lengths are worked out from the tempo at each query, while the periods of MIDI notes
 * come from a table filled once. The order by duration therefore holds only for the tempo of the
 * last sort, and a new tempo may call for another. Whatever moves or removes an item also corrects
 * both indexes, so that they stay on the same items.
 */
#include "DSP/Fractavo/Gesture/XA_FV_LengthList.h"

#include "DSP/Fractavo/Gesture/Curves.h"

#include <cmath>

namespace DSP::Fractavo
{
namespace
{

// Three semitones above the A at 220 Hz, and five octaves down.
constexpr double kSemitone = 1.059463094359;
// About 8.18 Hz, the pitch of MIDI note 0. Note 60 lies 60 semitones higher, a ratio of 32, at
// about 261.6 Hz.
constexpr double kLowestNoteHz = 220.0 * (kSemitone * kSemitone * kSemitone) / 32.0;

// A shade below 1 / ln 2, which decides the lengths that lie exactly halfway on the scale.
constexpr double kLog2OfE = 1.4426950408889536;
constexpr double kVanishingRatio = 1e-36;
constexpr double kLogOfVanishingRatio = -1e35;
constexpr double kFarthestMatch = 2.0;

// Single precision and this order of multiplying decide the exact pitch of a repeat.
float SemitoneRatio(std::uint32_t semitones)
{
    float ratio = 1.0f;
    // Raises the semitone to a power by repeated squaring. For 5 semitones, binary 101, the ratio
    // takes the factors for 1 and 4 and skips the one for 2.
    for (auto factor = static_cast<float>(kSemitone); semitones != 0; semitones >>= 1, factor *= factor)
    {
        if (semitones & 1)
            ratio *= factor;
    }
    return ratio;
}

} // namespace

XA_FV_LengthList::XA_FV_LengthList(float sampleRate) : m_sampleRate(sampleRate)
{
    // AppendUnique refuses items beyond this capacity, so the vector never has to grow later.
    m_items.reserve(LengthSnapshot::kCapacity);
    m_items.emplace_back();
    // A period is the sample rate divided by the frequency: at 48000 Hz, note 60 gets about 183.5
    // samples.
    for (std::uint32_t note = 0; note < kMidiNoteCount; ++note)
        m_periods[note] = m_sampleRate / (SemitoneRatio(note) * kLowestNoteHz);
}

void XA_FV_LengthList::Load(const LengthSnapshot& snapshot, double tempo)
{
    Clear();
    for (const ZevizevLength& item : snapshot.Used())
        AppendUnique(item);
    // The indexes refer to the stored order and are limited by the item count, so they are set
    // after the items are in and before the sort, which then carries them along.
    SetStartIndex(snapshot.startIndex);
    SetEndIndex(snapshot.endIndex);
    SortByDuration(tempo);
}

void XA_FV_LengthList::Store(LengthSnapshot& snapshot) const
{
    snapshot.count = GetCount();
    // Entries of the snapshot past the count keep what they held before.
    std::ranges::copy(m_items, snapshot.items.begin());
    snapshot.startIndex = m_startIndex;
    snapshot.endIndex = m_endIndex;
}

void XA_FV_LengthList::Clear()
{
    m_items.clear();
    // With both indexes at 0, the first item appended next is at once the whole selected range,
    // which Solo relies on.
    m_startIndex = m_endIndex = 0;
}

void XA_FV_LengthList::Add(const ZevizevLength& item, Sort sort, float tempo)
{
    if (AppendUnique(item) && sort == Sort::Yes)
        SortByDuration(tempo);
}

bool XA_FV_LengthList::AppendUnique(const ZevizevLength& item)
{
    if (m_items.size() == LengthSnapshot::kCapacity || std::ranges::find(m_items, item) != m_items.end())
        return false;
    m_items.push_back(item);
    return true;
}

void XA_FV_LengthList::EraseItem(const ZevizevLength& item)
{
    const auto found = std::ranges::find(m_items, item);
    const auto index = static_cast<std::uint32_t>(found - m_items.begin());
    if (found == m_items.end() || (index == m_startIndex && index == m_endIndex))
        return;

    // The range collapses before the erase, while the indexes still refer to the old positions.
    // With start 1 and end 3, erasing item 1 first gives 3 and 3, and the shift below then makes
    // both 2.
    if (index == m_startIndex)
        m_startIndex = m_endIndex;
    else if (index == m_endIndex)
        m_endIndex = m_startIndex;

    m_items.erase(found);
    // Items behind the gap have moved down by one, so an index that pointed at one of them
    // follows.
    if (index < m_startIndex)
        --m_startIndex;
    if (index < m_endIndex)
        --m_endIndex;
}

void XA_FV_LengthList::Remove(const ZevizevLength& item, float tempo)
{
    EraseItem(item);
    SortByDuration(tempo);
}

void XA_FV_LengthList::Solo(ZevizevLength item, float /*tempo*/)
{
    // The item is a copy, so it outlives this call even if the caller passed an element of this
    // very list.
    Clear();
    AppendUnique(item);
}

// An insertion sort: stable, free of heap calls, and a single pass over a list that is in order already.
void XA_FV_LengthList::SortByDuration(double tempo)
{
    for (std::uint32_t next = 1; next < GetCount(); ++next)
    {
        // The strict comparison leaves items of equal length in their order, which makes the sort
        // stable.
        for (std::uint32_t i = next; i > 0 && LengthAt(i, tempo) > LengthAt(i - 1, tempo); --i)
            SwapWithNext(i - 1);
    }
}

void XA_FV_LengthList::SwapWithNext(std::uint32_t index)
{
    std::swap(m_items[index], m_items[index + 1]);
    // Each index is tested on its own, so a range across the swapped pair turns around: swapping 2
    // and 3 turns start 2, end 3 into start 3, end 2.
    for (std::uint32_t* selected : {&m_startIndex, &m_endIndex})
    {
        if (*selected == index)
            *selected = index + 1;
        else if (*selected == index + 1)
            *selected = index;
    }
}

ZevizevLength XA_FV_LengthList::GetItem(std::uint32_t index) const
{
    return index < GetCount() ? m_items[index] : ZevizevLength();
}

void XA_FV_LengthList::SetStartIndex(std::uint32_t index)
{
    // An empty list offers no limit, so the index is kept as given, and LengthAt gives 0 for it.
    m_startIndex = m_items.empty() ? index : std::min(index, GetCount() - 1);
}

std::uint32_t XA_FV_LengthList::SetEndIndex(std::uint32_t index)
{
    m_endIndex = m_items.empty() ? index : std::min(index, GetCount() - 1);
    return m_endIndex;
}

void XA_FV_LengthList::GetIndexRange(std::uint32_t& lower, std::uint32_t& upper) const
{
    lower = LowerIndex();
    upper = UpperIndex();
}

double XA_FV_LengthList::GetLengthSamples(const ZevizevLength& item, double tempo) const
{
    if (item.kind == ZevizevLength::Kind::Rhythm)
        return NoteValueToSamples(item.noteValue, tempo, m_sampleRate);
    if (item.kind == ZevizevLength::Kind::MidiNote && item.midiNote < kMidiNoteCount)
        return m_periods[item.midiNote];
    // An unknown kind, or a note outside the table, has no length.
    return 0.0;
}

double XA_FV_LengthList::LengthAt(std::uint32_t index, double tempo) const
{
    return index < GetCount() ? GetLengthSamples(m_items[index], tempo) : 0.0;
}

double XA_FV_LengthList::StepLengthSamples(int step, std::uint32_t& index, double tempo) const
{
    // The sum is signed and 64 bits wide, so index 1 with step -3 gives -2 and is limited to the
    // lower end, where unsigned arithmetic would wrap to a huge index.
    index =
        static_cast<std::uint32_t>(std::clamp<std::int64_t>(std::int64_t{index} + step, LowerIndex(), UpperIndex()));
    return LengthAt(index, tempo);
}

double XA_FV_LengthList::GetClosestLengthSamples(double fraction, double tempo) const
{
    const double startLength = GetStartLengthSamples(static_cast<float>(tempo));
    const double endLength = GetEndLengthSamples(static_cast<float>(tempo));

    // This stays the answer when both ends have the same length. The scale then has no extent, the
    // end's fraction is 0 divided by 0, and a comparison with that result is false.
    double closest = LengthAt(LowerIndex(), tempo);
    double smallestDistance = kFarthestMatch;
    for (std::uint32_t i = LowerIndex(); i <= UpperIndex() && i < GetCount(); ++i)
    {
        const double length = LengthAt(i, tempo);
        const double distance = std::abs(fraction - GetLengthFraction(length, startLength, endLength));
        if (distance < smallestDistance)
        {
            closest = length;
            smallestDistance = distance;
        }
    }
    return closest;
}

double XA_FV_LengthList::GetLengthFraction(double length, double startLength, double endLength) const
{
    // The scale runs in octaves of pitch. From 1000 samples to 250 is two octaves, and 500 lies
    // one octave in, so its fraction is about 0.5.
    const double startHz = m_sampleRate / startLength;
    const double ratio = m_sampleRate / length / startHz;
    // The logarithm of 0 is minus infinity, so a fixed, very low value replaces it for tiny
    // ratios.
    const double octaves = std::abs(ratio) < kVanishingRatio ? kLogOfVanishingRatio : std::log(ratio) * kLog2OfE;
    return octaves / (std::log10(m_sampleRate / endLength / startHz) / kLog10OfTwo);
}

double XA_FV_LengthList::GetLengthAtFraction(double fraction, double tempo) const
{
    // The span is one less than the number of items. For the range 2 to 5 it is 3: a fraction of
    // 0.5 gives 4 * 0.5 = 2 and so index 4, while 1 gives 4, which is limited to 3 and so index 5.
    const std::uint32_t span = UpperIndex() - LowerIndex();
    return LengthAt(LowerIndex() + std::min(Truncate<std::uint32_t>((span + 1.0) * fraction), span), tempo);
}

XA_FV_LengthList::Neighbours XA_FV_LengthList::GetNeighbours(float length, float tempo)
{
    // The searches fall back on the front as the longest item and the back as the shortest, which
    // holds only in a sorted list.
    SortByDuration(tempo);
    Neighbours neighbours = {FindLongerNeighbour(length, tempo), FindShorterNeighbour(length, tempo), 1.0f, 1.0f};

    const auto longer = static_cast<float>(GetLengthSamples(neighbours.longer.Value(), tempo));
    const auto shorter = static_cast<float>(GetLengthSamples(neighbours.shorter.Value(), tempo));
    // Equal lengths would divide by zero, so both weights stay 1. This happens on an exact match,
    // and also when the length lies beyond either end of the list. Otherwise the weights add up to
    // 1: for 350 between 400 and 200, the longer gets 0.75 and the shorter 0.25.
    if (longer != shorter)
    {
        neighbours.longerWeight = 1.0f - (longer - length) / (longer - shorter);
        neighbours.shorterWeight = 1.0f - (length - shorter) / (longer - shorter);
    }
    return neighbours;
}

checked_value<ZevizevLength> XA_FV_LengthList::FindLongerNeighbour(float length, float tempo) const
{
    if (m_items.empty())
        return {};
    const ZevizevLength* nearest = FindNearest(length, tempo, 1.0f);
    return nearest ? *nearest : m_items.front();
}

checked_value<ZevizevLength> XA_FV_LengthList::FindShorterNeighbour(float length, float tempo) const
{
    if (m_items.empty())
        return {};
    const ZevizevLength* nearest = FindNearest(length, tempo, -1.0f);
    return nearest ? *nearest : m_items.back();
}

const ZevizevLength* XA_FV_LengthList::FindNearest(float length, float tempo, float side) const
{
    const ZevizevLength* nearest = nullptr;
    float smallestDistance = 0.0f;
    for (const ZevizevLength& item : m_items)
    {
        const float distance = side * (static_cast<float>(GetLengthSamples(item, tempo)) - length);
        // Items on the wrong side come out negative. An exact match has distance 0 and counts on
        // both sides; among equals, the first in the list wins.
        if (distance >= 0.0f && (!nearest || distance < smallestDistance))
        {
            nearest = &item;
            smallestDistance = distance;
        }
    }
    return nearest;
}

} // namespace DSP::Fractavo
