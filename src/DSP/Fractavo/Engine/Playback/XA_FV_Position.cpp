/*
 * Places the slices that repeats play. The constructor binds the parameters to members, and
 * ChooseSliceStart then turns a channel's sweep into a start in samples, by progress or by chance,
 * and adds the channel's direction. Lengths follow the tempo and sample rate last given to
 * SetTempoAndSampleRate, so these must be current before a slice is chosen. PassOverSliceStart
 * goes through the same tests without drawing, and m_passedOver carries what it owes to
 * DrawPassedOver.
 */
#include "DSP/Fractavo/Engine/Playback/XA_FV_Position.h"

#include "DSP/Fractavo/Engine/Playback/XA_FV_GestureProcessor.h"
#include "DSP/Fractavo/Gesture/NoteValueChoices.h"

#include <cstdlib>

namespace DSP::Fractavo
{
namespace
{

constexpr std::array<const char*, MovementMode::Count> kMovementModeNames = {"Slider", "Grid", "Random"};
// Fractions of the bar. A negative one passes through SweptStart as it is: -0.25 of a bar of 96000
// samples gives a start of -24000, which a Slice counts from the bar's end.
constexpr ParamRange<float> kPositionRange = {-1.0f, 1.0f};
constexpr ParamRange<float> kGridRange = {-16.0f, 16.0f};

} // namespace

XA_FV_Position::XA_FV_Position(const ElementImpl& parent, XA_FV_GestureProcessor& processor)
    : Effect(parent, "Position"), m_processor(processor), m_transportSampleRate(GetSampleRate())
{
    SetNumParams(this, PositionParam::FloatCount, PositionParam::BoolCount, PositionParam::UIntCount);
    AddSwitches();
    AddUIntParam({.index = PositionParam::MovementMode,
                  .name = "Movement Mode",
                  .range = {0, MovementMode::Count - 1},
                  .defaultValue = MovementMode::Grid,
                  .member = &m_movementMode,
                  .clamp = Clamp::Yes,
                  .valueNames = kMovementModeNames});
    AddUIntParam({.index = PositionParam::GridSize,
                  .name = "Grid Size",
                  .range = {0, GridSize::Count - 1},
                  .defaultValue = GridSize::Quarter,
                  .member = &m_gridSize,
                  .clamp = Clamp::Yes,
                  .valueNames = kGridSizeNames});
    AddSweeps();
    ApplyParams();
}

void XA_FV_Position::AddSwitches()
{
    using namespace PositionParam;
    AddSwitch(Active, "Position Active");
    AddSwitch(ReverseLeft, "Reverse Left", Default::Off, &XA_FV_Position::OnReverseLeftChanged);
    AddSwitch(ReverseRight, "Reverse Right", Default::Off, &XA_FV_Position::OnReverseRightChanged);
    AddSwitch(LeftRightLock, "Position Left/Right Lock", Default::On, &XA_FV_Position::OnLockChanged);
    AddSwitch(MicroLeftLock, "Micro Left Start/End Lock");
    AddSwitch(MicroRightLock, "Micro Right Start/End Lock");
    AddSwitch(GridLeftLock, "Grid Left Start/End Lock");
    AddSwitch(GridRightLock, "Grid Right Start/End Lock");
    AddSwitch(NormalizedLeftLock, "Normalized Left Start/End Lock");
    AddSwitch(NormalizedRightLock, "Normalized Right Start/End Lock");
}

void XA_FV_Position::AddSweeps()
{
    using namespace PositionParam;
    AddSweep(m_storedPositions[kLeft], {.startIndex = LeftStart,
                                        .names = {"Position Left Start", "Position Left End", "Position Left Alpha"},
                                        .end = 1});
    AddSweep(m_storedPositions[kRight],
             {.startIndex = RightStart,
              .names = {"Position Right Start", "Position Right End", "Position Right Alpha"},
              .end = 1});

    // The second "Position Top Left" is a slip, but presets rely on it.
    AddSweep(m_storedGridRanges[kLeft],
             {.startIndex = StartPositionLeft,
              .names = {"Position Start Position Left", "Position Top Left", "Grid Range Left Alpha"},
              .range = kGridRange});
    AddSweep(m_storedGridRanges[kRight],
             {.startIndex = StartPositionRight,
              .names = {"Position Start Position Right", "Position Top Left", "Grid Range Right Alpha"},
              .range = kGridRange});

    // These are the sweeps that place the slices: SweptStart and RandomRange read them, and the
    // stored ones above take no part.
    AddSweep(m_positions[kLeft], {.startIndex = NormalizedLeftStart,
                                  .names = {"Normalized Left Start Position", "Normalized Left End Position",
                                            "Normalized Left Alpha Position"},
                                  .range = kPositionRange,
                                  .end = 1});
    AddSweep(m_positions[kRight], {.startIndex = NormalizedRightStart,
                                   .names = {"Normalized Right Start Position", "Normalized Right End Position",
                                             "Normalized Right Alpha Position"},
                                   .range = kPositionRange,
                                   .end = 1});
}

// The length in samples of the channel's capture, over which its slices' starts are placed.
double XA_FV_Position::BarLength(std::uint32_t channel) const
{
    return NoteValueToSamples(m_processor.GetBufferLengthNoteValue(channel), m_tempo, m_transportSampleRate);
}

Slice XA_FV_Position::ChooseSliceStart(std::uint32_t channel) const
{
    const double barLength = BarLength(channel);
    // A bar of no length must stop here too, because the grid snap below divides by it. The empty
    // slice runs forwards, even where the channel is reversed.
    if (!IsActive() || barLength == 0.0)
        return {};

    const auto startOfPoint = [&](std::uint32_t index) {
        return static_cast<float>(m_grids.GetPositionOfIndex(m_gridSize, index) * barLength);
    };

    float start = m_movementMode == MovementMode::Random ? startOfPoint(RandomGridIndex(m_positions[channel]))
                                                         : SweptStart(channel, barLength);
    // The start goes back to a fraction of the bar to be looked up, then to samples again. With a
    // bar of 96000 and points every 0.25, a swept start of 28800 is 0.3, which falls back to 0.25
    // and so to 24000. Slider mode keeps the 28800.
    if (m_movementMode == MovementMode::Grid)
        start = startOfPoint(m_grids.FindLastAtOrBelow(m_gridSize, static_cast<float>(start / barLength)));
    return {start, m_reversed[channel] ? Direction::Backward : Direction::Forward};
}

float XA_FV_Position::ProgressOf(std::uint32_t channel) const
{
    // An overridden progress is one value for both channels; the counted one is each channel's
    // own.
    if (m_processor.IsProgressOverridden())
        return m_processor.GetManualProgress().Value();
    return m_processor.GetMicroProcessor().GetCountedProgress(channel).Value();
}

float XA_FV_Position::SweptStart(std::uint32_t channel, double barLength) const
{
    const Sweep& sweep = m_positions[channel];
    const auto first = static_cast<float>(sweep.start * barLength);
    const auto last = static_cast<float>(sweep.end * barLength);
    // The curve's value blends the two ends. From -0.5 to 0.5 of a 96000-sample bar, a value of
    // 0.75 gives 0.75 * 96000 - 48000 = 24000.
    return static_cast<float>(sweep.CurveAt(ProgressOf(channel))) * (last - first) + first;
}

// The point at the very end of the bar has nothing after it to play.
XA_FV_Position::GridRange XA_FV_Position::RandomRange(const Sweep& range) const
{
    // The sweep may run downwards, so its ends are put in order first. If no grid point lies
    // between them, first comes out above last: with points every 0.25, a range of 0.3 to 0.4
    // gives first 2 and last 1. Callers must test for that before they use the pair.
    return {.first = m_grids.FindFirstAtOrAbove(m_gridSize, std::min(range.start, range.end)),
            .last = std::min(m_grids.FindLastAtOrBelow(m_gridSize, std::max(range.start, range.end)),
                             PositionHelper::Divisions(m_gridSize) - 1)};
}

std::uint32_t XA_FV_Position::RandomGridIndex(const Sweep& range) const
{
    const auto [first, last] = RandomRange(range);
    // Both ends can be drawn: 4 to 7 gives 4 plus a remainder of 0 to 3. A range of one point
    // still uses up a random number, while an empty one gives point 0 and uses none.
    return first <= last ? first + static_cast<std::uint32_t>(std::rand()) % (last - first + 1) : 0;
}

// As ChooseSliceStart would draw.
void XA_FV_Position::PassOverSliceStart(std::uint32_t channel)
{
    // These tests must match the ones that lead ChooseSliceStart to RandomGridIndex. If they
    // differ, the count of draws goes wrong, and with it the random numbers that later repeats
    // get.
    if (!IsActive() || BarLength(channel) == 0.0 || m_movementMode != MovementMode::Random)
        return;
    const auto [first, last] = RandomRange(m_positions[channel]);
    // An empty range owes nothing, since RandomGridIndex would not have called rand for it.
    m_passedOver += first <= last ? 1 : 0;
}

bool XA_FV_Position::JumpsTogether() const
{
    // In the other modes the lock does not tie the starts together, as each channel follows its
    // own sweep.
    return IsOn(PositionParam::LeftRightLock) && m_movementMode == MovementMode::Random;
}

void XA_FV_Position::SetTempoAndSampleRate(double tempo, double sampleRate)
{
    m_tempo = tempo;
    m_transportSampleRate = sampleRate;
}

void XA_FV_Position::Unlock()
{
    SetBoolParam(ParamSide::Audio, PositionParam::LeftRightLock, false);
    // Taking the lock on copies the left direction into m_reversed but leaves the right switch
    // alone, so the two can disagree. Reading both switches back gives each channel its own
    // direction again.
    m_reversed = {IsOn(PositionParam::ReverseLeft), IsOn(PositionParam::ReverseRight)};
}

void XA_FV_Position::OnReverseLeftChanged(std::uint32_t, bool reverse)
{
    m_reversed[kLeft] = reverse;
    // Under the lock the other channel's switch is set as well, not just its entry in m_reversed,
    // so that the parameters agree with what is played.
    if (IsOn(PositionParam::LeftRightLock))
        SetBoolParam(ParamSide::Audio, PositionParam::ReverseRight, reverse);
}

void XA_FV_Position::OnReverseRightChanged(std::uint32_t, bool reverse)
{
    m_reversed[kRight] = reverse;
    if (IsOn(PositionParam::LeftRightLock))
        SetBoolParam(ParamSide::Audio, PositionParam::ReverseLeft, reverse);
}

void XA_FV_Position::OnLockChanged(std::uint32_t, bool locked)
{
    // The left channel's direction wins. Letting the lock go changes neither direction.
    if (locked)
        m_reversed[kRight] = m_reversed[kLeft];
}

} // namespace DSP::Fractavo
