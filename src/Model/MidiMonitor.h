#pragma once

#include "DSP/Fractavo/Engine/MidiAssignment.h"
#include "Util/Object/Object.h"

#include <array>

namespace Model
{

class Fractavo;

/// Which control the next controller message is for.
enum class MidiLearning : uint32_t
{
    Off,
    GlobalFilter,
    TimelineOverride
};

/// Keeps which MIDI messages drive the global filter and the gesture's progress, and learns them from what is played.
/// A `control` is a DSP::Fractavo::MidiControl. The assignments live in the preferences, not in presets or projects.
class MidiMonitor : public Object
{
    OBJECT(Model::MidiMonitor, Object);

public:
    using MidiAssignment = DSP::Fractavo::MidiAssignment;

    struct LearnableEntry
    {
        MidiAssignment assignment;
        String name;
    };

    explicit MidiMonitor(Fractavo& owner);

    SIGNAL(sigMidiLearningChanged, Model::MidiLearning midiLearning);
    SLOT(slotMidiMeter, const std::vector<DSP::Fractavo::MIDIMessage>& messages);

    /// Key pressure, channel pressure, pitch bend, then the 128 controllers; invalid past the end.
    checked_value<LearnableEntry> GetLearnableEntry(uint32_t listIndex) const;
    uint32_t GetLearnableCount() const { return static_cast<uint32_t>(m_learnable.size()); }

    void SetAssignmentFromList(uint32_t control, uint32_t listIndex);
    /// Invalid for a stored assignment that is not in the list.
    checked_uint AssignmentListIndex(uint32_t control) const;

    MidiLearning GetLearning() const { return m_learning; }
    void SetLearning(MidiLearning learning);

    /// Learning hears nothing until this has been called.
    void PollMidiMeter();

private:
    void Assign(uint32_t control, const MidiAssignment& assignment);
    bool HasStoredAssignment(uint32_t control) const;
    void LoadAssignment(uint32_t control);
    void SaveAssignment(uint32_t control) const;

    Fractavo& m_owner;
    MidiLearning m_learning = MidiLearning::Off;
    std::vector<LearnableEntry> m_learnable;
    std::array<MidiAssignment, DSP::Fractavo::MidiControl::Count> m_assignments;
};

} // namespace Model
