/*
 * Translates between the numbers of the choice parameters and the note values they stand for. Each
 * kind of choice has one table, whose row number is the choice's number. ValueOf reads a row, and
 * ChoiceOf searches the same table for the way back, so both directions agree on the values they
 * share. Neither fails: a number or value outside the table gets a fallback.
 */
#include "DSP/Fractavo/Gesture/NoteValueChoices.h"

#include <algorithm>
#include <span>

namespace DSP::Fractavo
{
namespace
{

using enum NoteValue::Index;
using enum NoteValue::Modifier;

// Rows must keep the order of the Grid choices, and of the names shown for them. A row left out at
// the end would still compile, as a plain eighth, the default NoteValue.
constexpr NoteValue kGrids[Grid::Count] = {
    {Bar},          {Half},       {Quarter}, {Eighth}, {Eighth, Triplet}, {Sixteenth}, {Sixteenth, Triplet},
    {ThirtySecond}, {SixtyFourth}};

constexpr NoteValue kGridSizes[GridSize::Count] = {{Quarter}, {Eighth}, {Sixteenth}, {ThirtySecond}, {SixtyFourth}};

constexpr NoteValue kGestureLengths[GestureLength::Count] = {
    {TwoBars},          {Bar, Dotted},    {Bar},    {Half, Dotted},    {Half},      {Quarter, Dotted},   {Quarter},
    {Quarter, Triplet}, {Eighth, Dotted}, {Eighth}, {Eighth, Triplet}, {Sixteenth}, {Sixteenth, Triplet}};

// The last six rows, from the dotted 1/128 on, are reached by number only; the search back stops
// before them.
constexpr NoteValue kStepTimes[StepTime::Count] = {{Quarter},
                                                   {Eighth, Dotted},
                                                   {Eighth},
                                                   {Eighth, Triplet},
                                                   {Sixteenth, Dotted},
                                                   {Sixteenth},
                                                   {Sixteenth, Triplet},
                                                   {ThirtySecond, Dotted},
                                                   {ThirtySecond},
                                                   {ThirtySecond, Triplet},
                                                   {SixtyFourth, Dotted},
                                                   {SixtyFourth},
                                                   {SixtyFourth, Triplet},
                                                   {Note128, Dotted},
                                                   {Note128},
                                                   {Note128, Triplet},
                                                   {Note256, Dotted},
                                                   {Note256},
                                                   {Note256, Triplet}};

// The fallback covers numbers past the end: grid size 5 is one beyond the five rows and gives an
// eighth.
NoteValue ValueOf(std::span<const NoteValue> choices, std::uint32_t choice, NoteValue fallback = {Eighth})
{
    return choice < choices.size() ? choices[choice] : fallback;
}

std::uint32_t ChoiceOf(std::span<const NoteValue> choices, const NoteValue& value, std::uint32_t fallback = 0)
{
    // Index and modifier must both match, so a dotted quarter does not find the plain one.
    const auto found = std::ranges::find(choices, value);
    return found == choices.end() ? fallback : static_cast<std::uint32_t>(found - choices.begin());
}

} // namespace

NoteValue GridToNoteValue(std::uint32_t grid)
{
    return ValueOf(kGrids, grid);
}

NoteValue GridSizeToNoteValue(std::uint32_t gridSize)
{
    return ValueOf(kGridSizes, gridSize);
}

NoteValue GestureLengthToNoteValue(std::uint32_t gestureLength)
{
    return ValueOf(kGestureLengths, gestureLength);
}

NoteValue StepTimeToNoteValue(std::uint32_t stepTime)
{
    return ValueOf(kStepTimes, stepTime, {Quarter});
}

std::uint32_t GridIndexFromNoteValue(const NoteValue& value)
{
    // A dotted quarter is not in the table and gives 0, which GridToNoteValue turns into a whole
    // bar.
    return ChoiceOf(kGrids, value);
}

std::uint32_t NoteValueToGridSize(const NoteValue& value)
{
    return ChoiceOf(kGridSizes, value);
}

std::uint32_t GestureLengthIndexFromNoteValue(const NoteValue& value)
{
    return ChoiceOf(kGestureLengths, value);
}

std::uint32_t StepTimeIndexFromNoteValue(const NoteValue& value)
{
    // The triplet's number is 12, so the first 13 rows are searched. A plain 1/128, row 14, is not
    // found and comes back as choice 2, the eighth.
    return ChoiceOf(std::span(kStepTimes).first(StepTime::SixtyFourthTriplet + 1), value, StepTime::Eighth);
}

} // namespace DSP::Fractavo
