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
    /// Whether each repeat draws its start from the C library's random numbers. Asked for every chunk.
    bool ChoosesAtRandom() const { return IsActive() && m_movementMode == MovementMode::Random; }

    /// For the right channel where it follows the left one's random choice: it draws all the same, so that the left
    /// one jumps as it would unlocked, but the number goes unused, and it is drawn only at DrawPassedOver.
    void PassOverSliceStart(std::uint32_t channel);
    /// Where a piece begins on the chunks' grid or at a message, before either channel plays it. Drawn where the repeat
    /// begins, the number would come before or after the left channel's draws later in the piece as the host cut it;
    /// drawn here, it comes after them, as in a piece that comes whole.
    void DrawPassedOver()
    {
        for (; m_passedOver > 0; --m_passedOver)
            std::rand();
    }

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
    double BarLength(std::uint32_t channel) const;
    std::uint32_t RandomGridIndex(const Sweep& range) const;
    struct GridRange
    {
        std::uint32_t first;
        std::uint32_t last;
    };
    GridRange RandomRange(const Sweep& range) const;

    XA_FV_GestureProcessor& m_processor;
    PositionHelper m_grids;
    std::uint32_t m_movementMode = 0;
    std::uint32_t m_passedOver = 0; ///< draws owed by PassOverSliceStart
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
