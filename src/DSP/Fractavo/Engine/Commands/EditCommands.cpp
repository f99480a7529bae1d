/*
 * Packs edits to the engine into objects that can be built at one time and run at another. The
 * constructors store their arguments by value, so the caller's originals may change or go away
 * before Execute hands the copies to the target. The target itself is not copied and has to
 * outlive the command.
 */
#include "DSP/Fractavo/Engine/Commands/EditCommands.h"

#include "DSP/Fractavo/Engine/Fractavo.h"

namespace DSP::Fractavo
{

// The records come by value and are moved on, so a caller that moves its vector in pays for no
// copy of the bank.
SetBankCommand::SetBankCommand(Fractavo& target, std::vector<GestureRecord> records)
    : EngineCommand("SetBankCommand", target), m_records(std::move(records))
{
    // Names are reset while the command is built, which leaves Execute nothing to do for each
    // record.
    for (GestureRecord& record : m_records)
        record.SetName({});
}

bool SetBankCommand::Execute()
{
    // Afterwards m_records holds the displaced bank and no longer the new one, so the command is
    // good for one run.
    m_target.SetBank(m_records);
    return false;
}

SetGestureCommand::SetGestureCommand(Fractavo& target, std::uint32_t slot, const GestureSettings& gesture)
    : EngineCommand("SetGestureCommand", target), m_slot(slot), m_gesture(gesture)
{}

bool SetGestureCommand::Execute()
{
    m_target.SetGesture(m_slot, m_gesture);
    return false;
}

// No slot is kept beside the change: whatever SetGestureParam needs to find the parameter has to
// be in the change itself.
SetGestureParamCommand::SetGestureParamCommand(Fractavo& target, const GestureParamChange& change)
    : EngineCommand("SetGestureParamCommand", target), m_change(change)
{}

bool SetGestureParamCommand::Execute()
{
    m_target.SetGestureParam(m_change);
    return false;
}

SetCurrentGestureIndexCommand::SetCurrentGestureIndexCommand(Fractavo& target, std::uint32_t slot)
    : EngineCommand("SetCurrentGestureIndexCommand", target), m_slot(slot)
{}

bool SetCurrentGestureIndexCommand::Execute()
{
    m_target.SetCurrentGestureIndex(m_slot);
    return false;
}

AddZevizevLengthCommand::AddZevizevLengthCommand(Fractavo& target, std::uint32_t slot, const ZevizevLength& length)
    : EngineCommand("AddZevizevLengthCommand", target), m_slot(slot), m_length(length)
{}

// Slot and length go on as they came; AddZevizevLength decides what a length that is already there
// leads to.
bool AddZevizevLengthCommand::Execute()
{
    m_target.AddZevizevLength(m_slot, m_length);
    return false;
}

// Keeps the same fields as the add and solo commands, so only the method called in Execute tells
// the three apart.
RemoveZevizevLengthCommand::RemoveZevizevLengthCommand(Fractavo& target, std::uint32_t slot,
                                                       const ZevizevLength& length)
    : EngineCommand("RemoveZevizevLengthCommand", target), m_slot(slot), m_length(length)
{}

bool RemoveZevizevLengthCommand::Execute()
{
    m_target.RemoveZevizevLength(m_slot, m_length);
    return false;
}

SoloZevizevLengthCommand::SoloZevizevLengthCommand(Fractavo& target, std::uint32_t slot, const ZevizevLength& length)
    : EngineCommand("SoloZevizevLengthCommand", target), m_slot(slot), m_length(length)
{}

bool SoloZevizevLengthCommand::Execute()
{
    m_target.SoloZevizevLength(m_slot, m_length);
    return false;
}

// The range is copied into m_range, so a temporary may be passed.
SetZevizevLengthIndexRangeCommand::SetZevizevLengthIndexRangeCommand(Fractavo& target, std::uint32_t slot,
                                                                     const uint_range& range)
    : EngineCommand("SetZevizevLengthIndexRangeCommand", target), m_slot(slot), m_range(range)
{}

bool SetZevizevLengthIndexRangeCommand::Execute()
{
    m_target.SetZevizevLengthIndexRange(m_slot, m_range);
    return false;
}

// Assignments are addressed by control alone, not by gesture slot.
SetMidiAssignmentCommand::SetMidiAssignmentCommand(Fractavo& target, std::uint32_t control,
                                                   const MidiAssignment& assignment)
    : EngineCommand("SetMidiAssignmentCommand", target), m_control(control), m_assignment(assignment)
{}

bool SetMidiAssignmentCommand::Execute()
{
    m_target.SetMidiAssignment(m_control, m_assignment);
    return false;
}

// With no arguments to keep, what gets stopped depends on the engine's state when Execute runs,
// not when the command was built.
StopGesturingCommand::StopGesturingCommand(Fractavo& target) : EngineCommand("StopGesturingCommand", target) {}

bool StopGesturingCommand::Execute()
{
    m_target.StopGesturing();
    return false;
}

BangMidiCommand::BangMidiCommand(Fractavo& target, const MIDIMessage& message)
    : EngineCommand("BangMidiCommand", target), m_message(message)
{}

bool BangMidiCommand::Execute()
{
    // The message takes effect when the command runs, however long before that it was made.
    m_target.BangMidi(m_message);
    return false;
}

} // namespace DSP::Fractavo
