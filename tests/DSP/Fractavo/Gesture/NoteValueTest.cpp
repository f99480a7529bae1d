/*
 * Checks note lengths in three forms: as samples, as text and as entries of the choice lists. Text
 * is tested from both sides, what a value prints and what typed input is read as. The last test
 * ties each list's names, values and indices together, so reordering one of them alone fails.
 */
#include "DSP/Fractavo/Gesture/NoteValue.h"

#include "DSP/Fractavo/Gesture/NoteValueChoices.h"
#include "DSP/Fractavo/Gesture/ZevizevLength.h"
#include "Util/Text/String.h"

#include <gtest/gtest.h>

namespace DSP::Fractavo
{
namespace
{

using enum NoteValue::Index;
using enum NoteValue::Modifier;

TEST(NoteValue, HasALengthAndAText)
{
    // At these settings a bar is 96000 samples; dotted is 3/2 and triplet 2/3 of the plain length.
    // The index past the last name goes on halving, 96000 / 2048 * 1.5 = 70.3125, and prints only
    // its modifier.
    const struct
    {
        NoteValue value;
        double samples;
        const char* text;
    } cases[] = {{{EightBars}, 768000, "8 Bars"},        {{Bar, Dotted}, 144000, "1 Bar and 1/2"},
                 {{Bar, Triplet}, 64000, "1 Bar T"},     {{Quarter}, 24000, "1/4"},
                 {{Note512, Dotted}, 281.25, "1/512 D"}, {{Note1024, Triplet}, 62.5, "1/1024T"},
                 {{IndexCount, Dotted}, 70.3125, " D"}};
    for (const auto& [value, samples, text] : cases)
    {
        EXPECT_DOUBLE_EQ(NoteValueToSamples(value, 120.0, 48000.0), samples) << text;
        EXPECT_EQ(value.ToString(), text);
    }
    EXPECT_EQ(BufferLengthBars(FourBars), 4);
    EXPECT_EQ(BufferLengthBars(Half), 0);
}

TEST(NoteValue, EveryFractionReadsBackFromItsText)
{
    for (std::uint32_t index = Half; index < IndexCount; ++index)
    {
        for (const std::uint32_t modifier : {Plain, Dotted, Triplet})
        {
            const NoteValue value = {index, modifier};
            EXPECT_TRUE(NoteValue::FromString(value.ToString()) == checked_value(value)) << value.ToString();
        }
    }
}

TEST(ZevizevLength, TypedTextIsANoteOrAFraction)
{
    // D and T together cancel out. The flat sign must be a small b: Db3 is read, while DB3 below
    // is refused.
    const std::pair<const char*, const char*> readable[] = {
        {"16d", "1/16 D"},  {"1/16 DT", "1/16"}, {"E8", "1/8"}, {"C4 ", "1/4"}, {"C#3", "C#/Db 3"},
        {"Db3", "C#/Db 3"}, {"c#3", "C#/Db 3"},  {"C2", "C 2"}, {"b5", "B 5"},  {"H3", "C 3"}};
    for (const auto& [typed, shown] : readable)
    {
        const checked_value<ZevizevLength> length = ZevizevLength::FromString(typed);
        EXPECT_TRUE(length.IsValid()) << typed;
        EXPECT_EQ(length.Value().ToString(), shown);
    }
    for (const char* typed : {"", "1", "1/3", "D", "12", "1/1", "DB3", "C6"})
        EXPECT_FALSE(ZevizevLength::FromString(typed).IsValid()) << typed;

    // Octaves start at -2, so E4 is (4 + 2) * 12 + 4 = 76; past octave 8 the number is left out.
    EXPECT_EQ(ZevizevLength::FromString("E4").Value().midiNote, 76u);
    EXPECT_EQ(MidiNoteToString(0), "C -2");
    EXPECT_EQ(MidiNoteToString(131), "B 8");
    EXPECT_EQ(MidiNoteToString(132), "C");
}

TEST(NoteValueChoices, EveryFractionIsAsLongAsItsNameSaysAndMapsBack)
{
    const auto check = [](const auto& names, auto toValue, auto toChoice, std::uint32_t invertible) {
        for (std::uint32_t choice = 0; choice < names.size(); ++choice)
        {
            if (String(names[choice]).StartsWith("1/"))
            {
                EXPECT_EQ(toValue(choice).ToString(), names[choice]);
            }
            // Choices from invertible on have no way back and come out as Eighth, as the step
            // times from Note128Dotted do.
            EXPECT_EQ(toChoice(toValue(choice)), choice < invertible ? choice : StepTime::Eighth) << names[choice];
        }
    };
    check(kGridNames, GridToNoteValue, GridIndexFromNoteValue, Grid::Count);
    check(kGridSizeNames, GridSizeToNoteValue, NoteValueToGridSize, GridSize::Count);
    check(kGestureLengthNames, GestureLengthToNoteValue, GestureLengthIndexFromNoteValue, GestureLength::Count);
    check(kStepTimeNames, StepTimeToNoteValue, StepTimeIndexFromNoteValue, StepTime::Note128Dotted);
}

} // namespace
} // namespace DSP::Fractavo
