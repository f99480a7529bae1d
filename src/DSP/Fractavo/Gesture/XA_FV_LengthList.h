#pragma once

#include "DSP/Fractavo/Gesture/LengthSnapshot.h"

#include <array>
#include <vector>

namespace DSP::Fractavo
{

/// The distinct stutter lengths of a gesture, longest first, and the range of them that it travels through.
///
/// The start index may lie above the end index. Lengths are samples and tempos beats per minute; where the range
/// selects no item, lengths are 0. A list belongs to one thread, and makes no heap call once built.
class XA_FV_LengthList
{
public:
    enum class Sort
    {
        No,
        Yes
    };

    /// The items on either side of a length, invalid in an empty list, each weighted from 0 to 1 by how near it is.
    struct Neighbours
    {
        checked_value<ZevizevLength> longer;
        checked_value<ZevizevLength> shorter;
        checked_float longerWeight;
        checked_float shorterWeight;
    };

    /// Holds one eighth note.
    explicit XA_FV_LengthList(float sampleRate);

    /// The stored indexes are limited to the items, and then follow them through the sort.
    void Load(const LengthSnapshot& snapshot, double tempo);
    void Store(LengthSnapshot& snapshot) const;

    void Clear();
    void Add(const ZevizevLength& item, Sort sort, float tempo);

    /// False when the item is there already, or the list is full.
    bool AppendUnique(const ZevizevLength& item);

    /// Removing one end of the range collapses it onto the other. The only selected item is never removed.
    void EraseItem(const ZevizevLength& item);
    void Remove(const ZevizevLength& item, float tempo);
    void Solo(ZevizevLength item, float tempo);

    /// Stable; the start and end index follow their items.
    void SortByDuration(double tempo);

    /// An eighth note past the end.
    ZevizevLength GetItem(std::uint32_t index) const;
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_items.size()); }

    void SetStartIndex(std::uint32_t index);
    std::uint32_t SetEndIndex(std::uint32_t index);
    std::uint32_t GetStartIndex() const { return m_startIndex; }
    std::uint32_t GetEndIndex() const { return m_endIndex; }
    void GetIndexRange(std::uint32_t& lower, std::uint32_t& upper) const;

    /// The item need not be in the list.
    double GetLengthSamples(const ZevizevLength& item, double tempo) const;
    double GetStartLengthSamples(float tempo) const { return LengthAt(m_startIndex, tempo); }
    double GetEndLengthSamples(float tempo) const { return LengthAt(m_endIndex, tempo); }

    /// Moves `index` by `step`, no further than the range, and gives the length there.
    double StepLengthSamples(int step, std::uint32_t& index, double tempo) const;

    /// The length in the range that lies nearest to `fraction` on the scale of GetLengthFraction.
    double GetClosestLengthSamples(double fraction, double tempo) const;

    /// Where a length lies on the logarithmic scale from 0 at `startLength` to 1 at `endLength`.
    double GetLengthFraction(double length, double startLength, double endLength) const;

    /// Gives every item of the range an equal share of the fractions from 0 to 1.
    double GetLengthAtFraction(double fraction, double tempo) const;

    /// Sorts first.
    Neighbours GetNeighbours(float length, float tempo);
    checked_value<ZevizevLength> FindLongerNeighbour(float length, float tempo) const;
    checked_value<ZevizevLength> FindShorterNeighbour(float length, float tempo) const;

private:
    std::uint32_t LowerIndex() const { return std::min(m_startIndex, m_endIndex); }
    std::uint32_t UpperIndex() const { return std::max(m_startIndex, m_endIndex); }
    double LengthAt(std::uint32_t index, double tempo) const;
    void SwapWithNext(std::uint32_t index);

    /// The nearest item on one side of a length: `side` is 1 for longer and -1 for shorter.
    const ZevizevLength* FindNearest(float length, float tempo, float side) const;

    double m_sampleRate;
    std::uint32_t m_startIndex = 0;
    std::uint32_t m_endIndex = 0;
    std::vector<ZevizevLength> m_items;
    std::array<double, kMidiNoteCount> m_periods;
};

} // namespace DSP::Fractavo
