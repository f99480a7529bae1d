/*
 * Turns note values into text, lengths and samples, and reads them back from text. The index
 * counts halvings from eight bars: the table of texts keeps that order, and the plain length is 8
 * divided by 2 to the index. The modifier then scales the length, and tempo and sample rate make
 * samples of it. Reading cuts a text into parts and compares the first number with the fractions
 * in the same table.
 */
#include "DSP/Fractavo/Gesture/NoteValue.h"

#include "Util/Text/Ascii.h"
#include "Util/Text/String.h"

#include <array>
#include <cmath>
#include <span>

namespace DSP::Fractavo
{
namespace
{

constexpr double kSecondsPerMinute = 60.0;

constexpr std::array<const char*, NoteValue::IndexCount> kTexts = {"8 Bars", "4 Bars", "2 Bars", "1 Bar", "1/2",
                                                                   "1/4",    "1/8",    "1/16",   "1/32",  "1/64",
                                                                   "1/128",  "1/256",  "1/512",  "1/1024"};

// The runs of digits and of the marks D and T. A mark straight after a digit begins a part of its own.
std::vector<String> SplitIntoParts(const String& text)
{
    const String capitals = text.ToUpper();
    std::vector<String> parts;
    char previous = '\0';
    for (const char c : capitals.View())
    {
        const bool isMark = c == 'D' || c == 'T';
        if (!isMark && !Util::Ascii::IsDigit(c))
        {
            previous = '\0';
            continue;
        }
        // The first character kept finds `previous` at zero and so opens a part; back() below
        // never meets an empty list.
        if (previous == '\0' || (isMark && Util::Ascii::IsDigit(previous)))
            parts.emplace_back();
        parts.back() += c;
        previous = c;
    }
    return parts;
}

NoteValue::Modifier ModifierOfMark(const String& mark)
{
    if (mark == "D")
        return NoteValue::Dotted;
    return mark == "T" ? NoteValue::Triplet : NoteValue::Plain;
}

double PlainLength(std::uint32_t index)
{
    constexpr double kLongest = 8.0;
    // Bar has index 3, so 8 / (1 << 3) gives 1. An index beyond the table could exceed the width
    // of the shift, which is undefined, so exp2 takes over there.
    return index < NoteValue::IndexCount ? kLongest / (1u << index) : kLongest / std::exp2(index);
}

} // namespace

String NoteValue::ToString() const
{
    String text = index < IndexCount ? kTexts[index] : "";
    if (index == Bar && modifier == Dotted)
        return text + " and 1/2";
    if (modifier != Dotted && modifier != Triplet)
        return text;

    // The longest text has no room for a blank.
    return text + (index == Note1024 ? "" : " ") + (modifier == Dotted ? "D" : "T");
}

checked_value<NoteValue> NoteValue::FromString(const String& text)
{
    const std::vector<String> allParts = SplitIntoParts(text);
    std::span<const String> parts = allParts;
    // "1/16" and "16" both leave 16 here, while "1 Bar" leaves nothing and gives no value.
    if (!parts.empty() && parts.front() == "1")
        parts = parts.subspan(1);
    if (parts.empty())
        return {};

    const String fraction = "1/" + parts.front();
    for (std::uint32_t index = Half; index < IndexCount; ++index)
    {
        if (fraction == kTexts[index])
            return NoteValue{index, parts.size() > 1 ? ModifierOfMark(parts[1]) : Plain};
    }
    return {};
}

double NoteValueLength(const NoteValue& value)
{
    const double length = PlainLength(value.index);
    switch (value.modifier)
    {
    case NoteValue::Dotted:
        return length * 1.5;
    case NoteValue::Triplet:
        return length * 2.0 / 3.0;
    default:
        return length;
    }
}

double NoteValueToSamples(const NoteValue& value, double tempo, double sampleRate)
{
    // A quarter at 120 beats per minute and 48000 samples per second takes 0.25 * 4 * 48000 / 2 =
    // 24000 samples.
    return NoteValueLength(value) * kBeatsPerBar * sampleRate / (tempo / kSecondsPerMinute);
}

int BufferLengthBars(std::uint32_t index)
{
    // The cast drops the fraction, so a half note's 0.5 becomes 0.
    return static_cast<int>(PlainLength(index));
}

} // namespace DSP::Fractavo
