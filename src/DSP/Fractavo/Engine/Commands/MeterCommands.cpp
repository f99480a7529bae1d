/*
 * Carries engine readings to the UI in round trips: Execute copies them from the engine into the
 * command's own members, and ExecuteUI emits signals from those members. Only the members pass
 * between the two halves, so ExecuteUI tells what the engine held at the last Execute. Both halves
 * return true to keep the command circulating.
 */
#include "DSP/Fractavo/Engine/Commands/MeterCommands.h"

#include "DSP/Fractavo/Engine/Fractavo.h"
#include "DSP/GlobalFilter/GlobalFilter.h"

#include <utility>

namespace DSP::Fractavo
{

GestureMeterCommand::GestureMeterCommand(Fractavo& target)
    : EngineCommand("GestureMeterCommand", target), m_filterPosition(GlobalFilter::GlobalFilter::kCentre)
{}

bool GestureMeterCommand::Execute()
{
    m_target.GetGestureMeter(m_currentGesture, m_bCurrentGestureChanged, m_bGestureTriggered);
    const float position = m_target.GetGlobalFilter().GetFloatParam(ParamSide::Audio, GlobalFilterParam::Position);
    // Compares and remembers in one step. The member starts at kCentre, so a filter resting there
    // on the first trip is not reported, while one at another position is.
    m_bFilterPositionChanged = position != std::exchange(m_filterPosition, position);
    return true;
}

bool GestureMeterCommand::ExecuteUI()
{
    if (m_bCurrentGestureChanged)
        sigCurrentGestureChanged(m_currentGesture.Value());
    if (m_bGestureTriggered)
        sigGestureTriggered(m_currentGesture.Value());
    if (m_bFilterPositionChanged)
        sigGlobalFilterPositionChanged(m_filterPosition);
    return true;
}

ProgressMeterCommand::ProgressMeterCommand(Fractavo& target) : EngineCommand("ProgressMeterCommand", target) {}

// Losing validity counts as a change: a reading of 0.5 that turns invalid is emitted once more,
// then stays quiet until it is valid again.
void ProgressMeterCommand::Reading::Update(const checked_float& newValue)
{
    changed = newValue != std::exchange(value, newValue);
}

bool ProgressMeterCommand::Execute()
{
    const Fractavo::ProgressValues values = m_target.GetProgressValues();
    m_gestureProgress.Update(values.gesture);
    m_noiseProgress.Update(values.noise);
    m_repeatLength.Update(values.repeatLength);
    return true;
}

bool ProgressMeterCommand::ExecuteUI()
{
    if (m_gestureProgress.changed)
        sigGestureProgressChanged(m_gestureProgress.value);
    if (m_noiseProgress.changed)
        sigNoiseProgressChanged(m_noiseProgress.value);
    if (m_repeatLength.changed)
        sigZevizevListProgressChanged(m_repeatLength.value);
    return true;
}

PositionMeterCommand::PositionMeterCommand(Fractavo& target, std::uint32_t channel)
    : EngineCommand("PositionMeterCommand", target), m_channel(channel), m_positions(kTriggeredPositionCount)
{}

bool PositionMeterCommand::Execute()
{
    m_target.TakeTriggeredPositions(m_positions, m_channel);
    return true;
}

bool PositionMeterCommand::ExecuteUI()
{
    sigPositionMeter(m_positions);
    return true;
}

MidiMeterCommand::MidiMeterCommand(Fractavo& target) : EngineCommand("MidiMeterCommand", target)
{
    // Execute adds at most one message and clear() keeps the capacity, so push_back does not
    // allocate on the audio side.
    m_messages.reserve(1);
}

bool MidiMeterCommand::Execute()
{
    // Without this, a trip with no new message would emit the previous one again. If notes 60 and
    // 64 arrive between two trips, only 64 is reported.
    m_messages.clear();
    if (const checked_value<MIDIMessage> message = m_target.TakeLastMidiMessage(); message.IsValid())
        m_messages.push_back(message.Value());
    return true;
}

bool MidiMeterCommand::ExecuteUI()
{
    sigMidiMeter(m_messages);
    return true;
}

} // namespace DSP::Fractavo
