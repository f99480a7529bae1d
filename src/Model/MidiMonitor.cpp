/*
 * Keeps one MIDI assignment for each control, passes it to the engine and stores it in the
 * preferences. Construction gives each control its default, then replaces that with a stored
 * assignment if there is one. For learning, a meter command posted to the engine brings back
 * received messages; the first that matches an entry of the learnable list becomes the assignment
 * of the control being learned, and learning ends. Every change goes through one function that
 * updates the local copy and posts the engine command, so the two stay in step.
 */
#include "Model/MidiMonitor.h"

#include "DSP/Fractavo/Engine/Commands/EditCommands.h"
#include "DSP/Fractavo/Engine/Commands/MeterCommands.h"
#include "DSP/Fractavo/Engine/Fractavo.h"
#include "Model/Fractavo.h"
#include "Util/System/Preferences.h"

#include <algorithm>
#include <utility>

namespace Model
{
namespace
{

using DSP::Fractavo::MidiAssignment;
using DSP::Fractavo::MIDIMessage;
namespace MidiControl = DSP::Fractavo::MidiControl;

constexpr char kDataMethodKey[] = "MIDIAssignments/%1/DataMethod";

// Pairs a preference key with the member it holds, so that loading and saving run over one table
// and cannot differ in their keys.
struct ByteField
{
    const char* key;
    uint8_t MidiAssignment::* member;
};

constexpr ByteField kByteFields[] = {
    {"MIDIAssignments/%1/StatusMask", &MidiAssignment::StatusMask},
    {"MIDIAssignments/%1/StatusValue", &MidiAssignment::StatusValue},
    {"MIDIAssignments/%1/DataByte1Mask", &MidiAssignment::DataByte1Mask},
    {"MIDIAssignments/%1/DataByte1Value", &MidiAssignment::DataByte1Value},
};

// Indices into this list are what callers pass and get back, so its order matters: three fixed
// entries, then the controllers, which puts CC #7 at index 10.
std::vector<MidiMonitor::LearnableEntry> MakeLearnableList()
{
    std::vector<MidiMonitor::LearnableEntry> list = {
        {MidiAssignment::OfType(MIDIMessage::KeyPressure, MidiAssignment::FromData2), "Key Pressure"},
        {MidiAssignment::OfType(MIDIMessage::ChannelPressure, MidiAssignment::FromData1), "Channel Pressure"},
        {MidiAssignment::OfType(MIDIMessage::PitchBend, MidiAssignment::From14Bits), "Pitch Bend"},
    };
    for (uint8_t controller = 0; controller <= MIDIMessage::kMaxData; ++controller)
        list.push_back({MidiAssignment::OfController(controller), String("CC #%1").Arg(unsigned{controller})});
    return list;
}

} // namespace

// The owner's engine element and preferences must exist already, as both are used here.
MidiMonitor::MidiMonitor(Fractavo& owner) : Object("MidiMonitor"), m_owner(owner), m_learnable(MakeLearnableList())
{
    for (uint32_t control = 0; control < MidiControl::Count; ++control)
    {
        Assign(control, MidiAssignment::DefaultFor(control));
        LoadAssignment(control);
    }
}

checked_value<MidiMonitor::LearnableEntry> MidiMonitor::GetLearnableEntry(uint32_t listIndex) const
{
    if (listIndex >= m_learnable.size())
        return {};
    return m_learnable[listIndex];
}

// Assign has to come first, because SaveAssignment writes what m_assignments holds.
void MidiMonitor::SetAssignmentFromList(uint32_t control, uint32_t listIndex)
{
    if (control >= MidiControl::Count || listIndex >= m_learnable.size())
        return;
    Assign(control, m_learnable[listIndex].assignment);
    SaveAssignment(control);
}

// Gives an empty result when the control's assignment is not in the list, as can happen with one
// loaded from the preferences.
checked_uint MidiMonitor::AssignmentListIndex(uint32_t control) const
{
    if (control >= MidiControl::Count)
        return {};
    const auto entry = std::ranges::find(m_learnable, m_assignments[control], &LearnableEntry::assignment);
    return entry == m_learnable.end() ? checked_uint()
                                      : checked_uint(static_cast<uint32_t>(entry - m_learnable.begin()));
}

// Signals only a real change, and m_learning already has the new value when receivers run.
void MidiMonitor::SetLearning(MidiLearning learning)
{
    if (std::exchange(m_learning, learning) != learning)
        sigMidiLearningChanged(learning);
}

void MidiMonitor::PollMidiMeter()
{
    DSP::Fractavo::Fractavo& top = *m_owner.GetTopElement();
    auto pMeter = std::make_unique<DSP::Fractavo::MidiMeterCommand>(top);
    Connect(pMeter.get(), "2sigMidiMeter(const vector<DSP::Fractavo::MIDIMessage>&)", this,
            "1slotMidiMeter(const vector<DSP::Fractavo::MIDIMessage>&)");
    // Connected before this line, since posting gives the command away and pMeter is null
    // afterwards.
    top.PostCommand(std::move(pMeter));
}

// No entry of the list matches a note, so playing while learning does no harm.
void MidiMonitor::slotMidiMeter(const std::vector<MIDIMessage>& messages)
{
    if (m_learning == MidiLearning::Off)
        return;

    for (const MIDIMessage& message : messages)
    {
        const auto entry =
            std::ranges::find_if(m_learnable, [&](const LearnableEntry& e) { return e.assignment.Matches(message); });
        if (entry == m_learnable.end())
            continue;

        // Every mode but TimelineOverride ends up at the global filter, so a further learning mode
        // needs its own case here.
        const uint32_t control =
            m_learning == MidiLearning::TimelineOverride ? MidiControl::ProgressOverride : MidiControl::GlobalFilter;
        SetAssignmentFromList(control, static_cast<uint32_t>(entry - m_learnable.begin()));
        SetLearning(MidiLearning::Off);
        return;
    }
}

// Does not check `control`; callers must keep it below MidiControl::Count.
void MidiMonitor::Assign(uint32_t control, const MidiAssignment& assignment)
{
    m_assignments[control] = assignment;
    DSP::Fractavo::Fractavo& top = *m_owner.GetTopElement();
    top.PostCommand(std::make_unique<DSP::Fractavo::SetMidiAssignmentCommand>(top, control, assignment));
}

bool MidiMonitor::HasStoredAssignment(uint32_t control) const
{
    std::vector<String> keys;
    m_owner.GetPreferences()->GetKeys(keys, String("MIDIAssignments/%1").Arg(control));
    return !keys.empty();
}

void MidiMonitor::LoadAssignment(uint32_t control)
{
    // Leaves the default that the constructor has just assigned.
    if (!HasStoredAssignment(control))
        return;

    const Util::Preferences& settings = *m_owner.GetPreferences();
    // A key that is missing falls back to the value of a newly made MidiAssignment, not to the
    // control's default.
    MidiAssignment stored;
    stored.DataMethod = settings.GetUInt(String(kDataMethodKey).Arg(control), stored.DataMethod);
    // The cast keeps the low 8 bits, so a stored 300 would become 44.
    for (const auto& [key, member] : kByteFields)
        stored.*member = static_cast<uint8_t>(settings.GetUInt(String(key).Arg(control), stored.*member));
    Assign(control, stored);
}

void MidiMonitor::SaveAssignment(uint32_t control) const
{
    Util::Preferences& settings = *m_owner.GetPreferences();
    settings.SetUInt(String(kDataMethodKey).Arg(control), m_assignments[control].DataMethod);
    for (const auto& [key, member] : kByteFields)
        settings.SetUInt(String(key).Arg(control), m_assignments[control].*member);
    settings.Synchronize();
}

} // namespace Model
