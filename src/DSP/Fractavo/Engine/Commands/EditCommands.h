#pragma once

#include "DSP/Fractavo/Engine/Commands/EngineCommand.h"
#include "DSP/Fractavo/Engine/MidiAssignment.h"
#include "DSP/Fractavo/Engine/PendingParamRing.h"
#include "Util/Object/uint_range.h"

#include <vector>

// Commands that call the top element's operation of the same name, once, with their own copy of the arguments.

namespace DSP::Fractavo
{

/// Replaces all 128 slots. The bank that it displaces is freed with the command, on the UI thread.
class SetBankCommand final : public EngineCommand
{
    OBJECT(DSP::Fractavo::SetBankCommand, Object);

public:
    SetBankCommand(Fractavo& target, std::vector<GestureRecord> records);
    bool Execute() override;

private:
    std::vector<GestureRecord> m_records;
};

class SetGestureCommand final : public EngineCommand
{
    OBJECT(DSP::Fractavo::SetGestureCommand, Object);

public:
    SetGestureCommand(Fractavo& target, std::uint32_t slot, const GestureSettings& gesture);
    bool Execute() override;

private:
    std::uint32_t m_slot;
    GestureSettings m_gesture;
};

class SetGestureParamCommand final : public EngineCommand
{
    OBJECT(DSP::Fractavo::SetGestureParamCommand, Object);

public:
    SetGestureParamCommand(Fractavo& target, const GestureParamChange& change);
    bool Execute() override;

private:
    GestureParamChange m_change;
};

/// Selects the slot that the gesture meter reports until a note is played.
class SetCurrentGestureIndexCommand final : public EngineCommand
{
    OBJECT(DSP::Fractavo::SetCurrentGestureIndexCommand, Object);

public:
    SetCurrentGestureIndexCommand(Fractavo& target, std::uint32_t slot);
    bool Execute() override;

private:
    std::uint32_t m_slot;
};

class AddZevizevLengthCommand final : public EngineCommand
{
    OBJECT(DSP::Fractavo::AddZevizevLengthCommand, Object);

public:
    AddZevizevLengthCommand(Fractavo& target, std::uint32_t slot, const ZevizevLength& length);
    bool Execute() override;

private:
    std::uint32_t m_slot;
    ZevizevLength m_length;
};

class RemoveZevizevLengthCommand final : public EngineCommand
{
    OBJECT(DSP::Fractavo::RemoveZevizevLengthCommand, Object);

public:
    RemoveZevizevLengthCommand(Fractavo& target, std::uint32_t slot, const ZevizevLength& length);
    bool Execute() override;

private:
    std::uint32_t m_slot;
    ZevizevLength m_length;
};

class SoloZevizevLengthCommand final : public EngineCommand
{
    OBJECT(DSP::Fractavo::SoloZevizevLengthCommand, Object);

public:
    SoloZevizevLengthCommand(Fractavo& target, std::uint32_t slot, const ZevizevLength& length);
    bool Execute() override;

private:
    std::uint32_t m_slot;
    ZevizevLength m_length;
};

class SetZevizevLengthIndexRangeCommand final : public EngineCommand
{
    OBJECT(DSP::Fractavo::SetZevizevLengthIndexRangeCommand, Object);

public:
    SetZevizevLengthIndexRangeCommand(Fractavo& target, std::uint32_t slot, const uint_range& range);
    bool Execute() override;

private:
    std::uint32_t m_slot;
    uint_range m_range;
};

/// `control` is a MidiControl.
class SetMidiAssignmentCommand final : public EngineCommand
{
    OBJECT(DSP::Fractavo::SetMidiAssignmentCommand, Object);

public:
    SetMidiAssignmentCommand(Fractavo& target, std::uint32_t control, const MidiAssignment& assignment);
    bool Execute() override;

private:
    std::uint32_t m_control;
    MidiAssignment m_assignment;
};

class StopGesturingCommand final : public EngineCommand
{
    OBJECT(DSP::Fractavo::StopGesturingCommand, Object);

public:
    explicit StopGesturingCommand(Fractavo& target);
    bool Execute() override;
};

/// Plays a message that did not come from the host, such as a key of the on-screen keyboard.
class BangMidiCommand final : public EngineCommand
{
    OBJECT(DSP::Fractavo::BangMidiCommand, Object);

public:
    BangMidiCommand(Fractavo& target, const MIDIMessage& message);
    bool Execute() override;

private:
    MIDIMessage m_message;
};

} // namespace DSP::Fractavo
