#pragma once

#include "DSP/Fractavo/Engine/Commands/EngineCommand.h"
#include "DSP/Fractavo/Engine/MIDIMessage.h"
#include "DSP/Fractavo/Engine/TriggeredPosition.h"

#include <vector>

// Commands that circulate until they are cancelled: they read on the audio side, and emit on the UI side.
// Connect their signals before posting them.

namespace DSP::Fractavo
{

/// Reports the notes played and the moves of the global filter. Its first trip always tells the current gesture.
class GestureMeterCommand final : public EngineCommand
{
    OBJECT(DSP::Fractavo::GestureMeterCommand, Object);

public:
    explicit GestureMeterCommand(Fractavo& target);
    bool Execute() override;
    bool ExecuteUI() override;

    SIGNAL(sigCurrentGestureChanged, uint iGesture);
    SIGNAL(sigGestureTriggered, uint iGesture);
    SIGNAL(sigGlobalFilterPositionChanged, float fPosition);

private:
    checked_uint m_currentGesture;
    float m_filterPosition;
    bool m_bCurrentGestureChanged = false;
    bool m_bGestureTriggered = false;
    bool m_bFilterPositionChanged = false;
};

/// Reports each of Fractavo::ProgressValues when it changes.
class ProgressMeterCommand final : public EngineCommand
{
    OBJECT(DSP::Fractavo::ProgressMeterCommand, Object);

public:
    explicit ProgressMeterCommand(Fractavo& target);
    bool Execute() override;
    bool ExecuteUI() override;

    SIGNAL(sigGestureProgressChanged, const checked_float& fProgress);
    SIGNAL(sigNoiseProgressChanged, const checked_float& fProgress);
    SIGNAL(sigZevizevListProgressChanged, const checked_float& fCurrentSliceSamples);

private:
    struct Reading
    {
        void Update(const checked_float& newValue);

        checked_float value;
        bool changed = false;
    };

    // Starting valid makes the first trip tell the views that nothing is running.
    Reading m_gestureProgress = {0.0f};
    Reading m_noiseProgress = {0.0f};
    Reading m_repeatLength;
};

/// Reports on every trip all kTriggeredPositionCount entries of a channel; the repeats begun since the last are valid.
class PositionMeterCommand final : public EngineCommand
{
    OBJECT(DSP::Fractavo::PositionMeterCommand, Object);

public:
    PositionMeterCommand(Fractavo& target, std::uint32_t channel);
    bool Execute() override;
    bool ExecuteUI() override;

    SIGNAL(sigPositionMeter, const std::vector<DSP::Fractavo::checked_TriggeredPosition>& triggeredPositions);

private:
    std::uint32_t m_channel;
    std::vector<checked_TriggeredPosition> m_positions;
};

/// Reports on every trip the latest message played since the last, or none.
class MidiMeterCommand final : public EngineCommand
{
    OBJECT(DSP::Fractavo::MidiMeterCommand, Object);

public:
    explicit MidiMeterCommand(Fractavo& target);
    bool Execute() override;
    bool ExecuteUI() override;

    SIGNAL(sigMidiMeter, const std::vector<DSP::Fractavo::MIDIMessage>& messages);

private:
    std::vector<MIDIMessage> m_messages;
};

} // namespace DSP::Fractavo
