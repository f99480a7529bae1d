// Where a gesture starts and stops when its line falls between two samples.
//
// A host that quantises a note puts it on one of the two samples nearest to the line, whichever it likes; either is on
// the line. A note a sample before those waits for the line, and one a sample after them is the next line's.

#include "DSP/Fractavo/Engine/Playback/Crossfade.h"
#include "Support/Engine/EngineRig.h"
#include "Support/Engine/GestureBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace DSP::Fractavo
{
namespace
{

using Testing::EngineRig;
using Testing::GestureBuilder;

constexpr std::uint8_t kNote = 60;

struct Line
{
    float sampleRate;
    double tempo;
    std::uint32_t grid;
    double quartersApart; ///< of the grid
    std::uint32_t index;  ///< of the line, counted from the song's start

    double Spacing() const { return sampleRate * 60.0 / tempo * quartersApart; }
    double Position() const { return index * Spacing(); }
    std::string Name() const
    {
        return std::to_string(static_cast<int>(sampleRate)) + " Hz, " + std::to_string(tempo) + " BPM, line at " +
               std::to_string(Position());
    }
};

// Two lines each that fall on a sample, a quarter, a half and three quarters of the way from one sample to the next.
constexpr Line kLines[] = {
    {48000.0f, 120.0, Grid::Sixteenth, 0.25, 9},      // 54000
    {96000.0f, 128.0, Grid::Sixteenth, 0.25, 7},      // 78750
    {44100.0f, 120.0, Grid::ThirtySecond, 0.125, 17}, // 46856.25
    {22050.0f, 120.0, Grid::SixtyFourth, 0.0625, 36}, // 24806.25
    {44100.0f, 120.0, Grid::Sixteenth, 0.25, 9},      // 49612.5
    {88200.0f, 128.0, Grid::Sixteenth, 0.25, 8},      // 82687.5
    {44100.0f, 120.0, Grid::ThirtySecond, 0.125, 19}, // 52368.75
    {88200.0f, 128.0, Grid::Eighth, 0.5, 2},          // 41343.75
};

/// The sample at which the gesture began: its fade-in is silent on that sample and first heard on the next.
std::uint32_t StartOfGesture(const EngineRig& rig, std::uint32_t from)
{
    for (std::uint32_t time = from; time < rig.Output().size(); ++time)
    {
        if (rig.Output()[time] != rig.input(time))
            return time - 1;
    }
    return 0;
}

/// The sample after the last one that differs from the input.
std::uint32_t EndOfGesture(const EngineRig& rig)
{
    auto time = static_cast<std::uint32_t>(rig.Output().size());
    while (time > 0 && rig.Output()[time - 1] == rig.input(time - 1))
        --time;
    return time;
}

TEST(GridLines, TheTwoSamplesNearestALineAreOnItAndThoseBeyondKeepTheirPlace)
{
    for (const Line& line : kLines)
    {
        const double at = line.Position();
        const auto nearestBefore = static_cast<std::uint32_t>(std::floor(at));
        const auto fade = static_cast<double>(DeclickLength(line.sampleRate));
        for (std::uint32_t note = nearestBefore - 1; note <= nearestBefore + 2; ++note)
        {
            if (note == nearestBefore + 2 && at == std::floor(at))
                continue; // a line on a sample has a single nearest sample
            SCOPED_TRACE(line.Name() + ", note at " + std::to_string(note));
            const bool onThisLine = note - at < 1.0;
            const double expected = onThisLine ? at : at + line.Spacing();
            const GestureBuilder gesture = GestureBuilder::Stutter().Choice(GestureParam::Grid, line.grid);

            EngineRig pressed({.sampleRate = line.sampleRate, .blockSize = 64});
            pressed.tempo = line.tempo;
            pressed.SetGesture(kNote, gesture);
            pressed.NoteOn(note, kNote);
            pressed.RunTo(static_cast<std::uint32_t>(at + 2.0 * line.Spacing()));
            EXPECT_LT(std::abs(StartOfGesture(pressed, note - 1) - expected), 1.0);

            // Released there, it stops on the line too: with no time left to fade out before the line, it fades out
            // after the release.
            EngineRig released({.sampleRate = line.sampleRate, .blockSize = 64});
            released.tempo = line.tempo;
            released.SetGesture(kNote, gesture);
            released.NoteOn(static_cast<std::uint32_t>(at - 2.0 * line.Spacing()), kNote);
            released.NoteOff(note, kNote);
            released.RunTo(static_cast<std::uint32_t>(at + 3.0 * line.Spacing()));
            EXPECT_LE(std::abs(EndOfGesture(released) - expected), fade + 1.0);
        }
    }
}

} // namespace
} // namespace DSP::Fractavo
