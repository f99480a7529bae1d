#pragma once

#include "DSP/Fractavo/Effects/Effect.h"
#include "DSP/Fractavo/Engine/EngineLimits.h"
#include "DSP/Fractavo/Engine/Playback/XA_FV_Buffer.h"
#include "DSP/Fractavo/Gesture/PositionHelper.h"

namespace DSP::Fractavo
{

class XA_FV_GestureProcessor;

/// What a repeat plays: from where in the captured bar, in samples, and which way.
/// A negative start counts from the bar's end.
struct Slice
{
    double start = 0.0;
    Direction direction = Direction::Forward;
};

/// Chooses the slice of every repeat. Switched off, it always chooses the start of the bar, forwards.
class XA_FV_Position final : public Effect<XA_FV_Position>
{
public:
    XA_FV_Position(const ElementImpl& parent, XA_FV_GestureProcessor& processor);

    Slice ChooseSliceStart(std::uint32_t channel) const;

    /// Whether the right channel is to follow the left one's random choice.
    bool JumpsTogether() const;
    /// Whether each repeat draws its start from the C library's random numbers. Asked for every chunk, so it is inline.
    bool ChoosesAtRandom() const { return IsActive() && m_movementMode == MovementMode::Random; }

    void SetTempoAndSampleRate(double tempo, double sampleRate);

    /// Before a gesture is loaded: switches the left/right lock off, so that each channel follows its own switch.
    void Unlock();

private:
    void AddSwitches();
    void AddSweeps();
    void OnReverseLeftChanged(std::uint32_t index, bool reverse);
    void OnReverseRightChanged(std::uint32_t index, bool reverse);
    void OnLockChanged(std::uint32_t index, bool locked);

    float ProgressOf(std::uint32_t channel) const;
    float SweptStart(std::uint32_t channel, double barLength) const;
    std::uint32_t RandomGridIndex(const Sweep& range) const;

    XA_FV_GestureProcessor& m_processor;
    PositionHelper m_grids;
    std::uint32_t m_movementMode = 0;
    std::uint32_t m_gridSize = 0;
    std::array<Sweep, kMaxChannels> m_positions; ///< fractions of the bar
    std::array<bool, kMaxChannels> m_reversed{};
    double m_tempo = kDefaultTempo;
    double m_transportSampleRate;

    // Gestures store these, but they move nothing.
    std::array<Sweep, kMaxChannels> m_storedPositions;
    std::array<Sweep, kMaxChannels> m_storedGridRanges;
};

} // namespace DSP::Fractavo
