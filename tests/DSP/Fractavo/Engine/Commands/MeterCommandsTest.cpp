#include "DSP/Fractavo/Engine/Commands/MeterCommands.h"

#include "DSP/Fractavo/Engine/Commands/EditCommands.h"
#include "Support/Engine/EngineRig.h"
#include "Support/Engine/GestureBuilder.h"

#include <gtest/gtest.h>

namespace DSP::Fractavo
{
namespace
{

using Log = std::vector<std::string>;

constexpr std::uint8_t kNote = 60;

/// Writes down all that the meters emit.
class MeterLog : public Object
{
    OBJECT(MeterLog, Object);

public:
    SLOT(slotCurrent, uint slot) { Add("current", static_cast<float>(slot)); }
    SLOT(slotTriggered, uint slot) { Add("triggered", static_cast<float>(slot)); }
    SLOT(slotFilter, float position) { Add("filter", position); }
    SLOT(slotGesture, const checked_float& progress) { Add("gesture", progress); }
    SLOT(slotNoise, const checked_float& progress) { Add("noise", progress); }
    SLOT(slotLength, const checked_float& samples) { Add("length", samples); }

    SLOT(slotPositions, const std::vector<DSP::Fractavo::checked_TriggeredPosition>& positions)
    {
        for (const checked_TriggeredPosition& position : positions)
        {
            if (position.valid)
                Add("repeat", position.length);
        }
    }

    SLOT(slotMidi, const std::vector<DSP::Fractavo::MIDIMessage>& messages)
    {
        for (const MIDIMessage& message : messages)
            Add("midi", message.data1);
    }

    Log entries;

private:
    void Add(const std::string& what, checked_float value)
    {
        entries.push_back(what + " " + (value.IsValid() ? testing::PrintToString(value.Value()) : "off"));
    }
};

struct Meters : testing::Test
{
    Meters() { rig.SetGesture(kNote, Testing::GestureBuilder::Stutter()); }

    template <class Meter, class... Arguments>
    void Start(std::initializer_list<std::pair<const char*, const char*>> connections, Arguments... arguments)
    {
        auto meter = std::make_unique<Meter>(rig.Top(), arguments...);
        for (const auto& [signal, slot] : connections)
            EXPECT_TRUE(Object::Connect(meter.get(), signal, &log, slot)) << signal;
        rig.Top().PostCommand(std::move(meter));
    }

    /// Runs a block of 6000 frames. Meters read before a block, so this gives what they saw of the one before.
    Log NextTrip()
    {
        rig.RunTo(now += 6000);
        EXPECT_EQ(rig.AudioHeapCalls(), 0u);
        return std::exchange(log.entries, {});
    }

    MeterLog log;
    Testing::EngineRig rig{{.blockSize = 6000}};
    std::uint32_t now = 0;
};

TEST_F(Meters, TheGestureMeterFollowsNotesAndTheFilter)
{
    rig.Post<SetCurrentGestureIndexCommand>(7);
    Start<GestureMeterCommand>({{"2sigCurrentGestureChanged(uint)", "1slotCurrent(uint)"},
                                {"2sigGestureTriggered(uint)", "1slotTriggered(uint)"},
                                {"2sigGlobalFilterPositionChanged(float)", "1slotFilter(float)"}});
    rig.NoteOn(100, kNote);
    rig.NoteOn(200, kNote);
    rig.NoteOn(6100, kNote);
    rig.Midi(6200, MIDIMessage::PitchBend, 0, 0);

    EXPECT_EQ(NextTrip(), Log{"current 7"});
    EXPECT_EQ(NextTrip(), (Log{"current 60", "triggered 60"}));
    EXPECT_EQ(NextTrip(), (Log{"triggered 60", "filter 0"}));
    EXPECT_EQ(NextTrip(), Log{});
}

TEST_F(Meters, TheProgressMeterReportsOnlyChanges)
{
    Start<ProgressMeterCommand>(
        {{"2sigGestureProgressChanged(const checked_float&)", "1slotGesture(const checked_float&)"},
         {"2sigNoiseProgressChanged(const checked_float&)", "1slotNoise(const checked_float&)"},
         {"2sigZevizevListProgressChanged(const checked_float&)", "1slotLength(const checked_float&)"}});
    rig.NoteOn(0, kNote);
    rig.NoteOff(7000, kNote);

    EXPECT_EQ(NextTrip(), (Log{"gesture off", "noise off"}));
    EXPECT_EQ(NextTrip(), (Log{"gesture 0.0625", "length 6000"}));
    EXPECT_EQ(NextTrip(), Log{"gesture 0.125"});
    EXPECT_EQ(NextTrip(), (Log{"gesture off", "length off"}));
    EXPECT_EQ(NextTrip(), Log{});
}

TEST_F(Meters, EachRepeatAndTheLatestMessageAreReportedOnce)
{
    Start<PositionMeterCommand>({{"2sigPositionMeter(const vector<DSP::Fractavo::checked_TriggeredPosition>&)",
                                  "1slotPositions(const vector<DSP::Fractavo::checked_TriggeredPosition>&)"}},
                                1u);
    Start<MidiMeterCommand>({{"2sigMidiMeter(const vector<DSP::Fractavo::MIDIMessage>&)",
                              "1slotMidi(const vector<DSP::Fractavo::MIDIMessage>&)"}});
    rig.NoteOn(0, kNote);
    rig.Midi(50, MIDIMessage::ControlChange, 74, 1);

    EXPECT_EQ(NextTrip(), Log{});
    EXPECT_EQ(NextTrip(), (Log{"repeat 0.0625", "midi 74"}));
    EXPECT_EQ(NextTrip(), Log{"repeat 0.0625"});
}

} // namespace
} // namespace DSP::Fractavo
