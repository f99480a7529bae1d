/*
 * Exercises the settings panel: its two MIDI learn buttons, its lists and its see-through border.
 * A learn button shows its state in its caption, so the fixture joins both captions into one
 * string to check them together. The learning test ends by sending a real controller message
 * through the audio rig.
 */
#include "editor/Panels/SettingsView.h"

#include "PanelTest.h"
#include "Support/Engine/EngineRig.h"
#include "editor/Controls/Buttons/FractavoPushButton.h"
#include "editor/Controls/Selectors/FractavoComboBox.h"
#include "editor/Updater.h"

namespace
{

namespace MidiControl = DSP::Fractavo::MidiControl;

class SettingsView : public Testing::PanelTest
{
protected:
    UI::FractavoComboBox* List(const char* name) const { return Find<UI::FractavoComboBox>(name, pView); }
    String Captions() const { return pLearnFilter->GetText() + "|" + pLearnOverride->GetText(); }

    UI::Window* pView = new UI::SettingsView(frame, nullptr, "Settings View", &model);
    UI::FractavoPushButton* pLearnFilter = Find<UI::FractavoPushButton>("Global Filter Button", pView);
    UI::FractavoPushButton* pLearnOverride = Find<UI::FractavoPushButton>("Hijack Button", pView);
};

TEST_F(SettingsView, OneControlLearnsAtATimeAndShowsWhatItLearnt)
{
    Click(Centre(pLearnOverride));
    // The first caption is the filter's, the second the override's.
    EXPECT_EQ(Captions(), "Learn|Waiting...");
    Click(Centre(pLearnOverride));
    EXPECT_EQ(Captions(), "Learn|Learn");
    Click(Centre(pLearnOverride));
    Click(Centre(pLearnFilter));
    // Starting to learn for one control ends the learning of the other, without a second press on
    // it.
    EXPECT_EQ(Captions(), "Waiting...|Learn");

    ModelRig::host.audioRunning = true;
    midi.PollMidiMeter();
    Testing::EngineRig audio(top);
    // 0xB0 is a MIDI control change on the first channel, here for controller 74 with value 100,
    // at sample 600. It falls within the 2048 samples run next, and the waiting filter takes it as
    // its assignment.
    audio.Midi(600, 0xB0, 74, 100);
    audio.RunTo(2048);
    EXPECT_EQ(Captions(), "Learn|Learn");
    EXPECT_EQ(List("Global Filter ComboBox")->GetCurrentText(), "CC #74");
}

TEST_F(SettingsView, ChoicesAreStoredAndFoundAgain)
{
    const std::pair<const char*, uint32_t> choices[] = {{"Global Filter ComboBox", 6},
                                                        {"Hijack ComboBox", 130},
                                                        {"Global Filter Style ComboBox", 1},
                                                        {"Check For Updates ComboBox", 3}};
    for (const auto& [name, item] : choices)
        List(name)->UserSelectItem(item);

    EXPECT_EQ(midi.AssignmentListIndex(MidiControl::GlobalFilter), 6u);
    EXPECT_EQ(midi.AssignmentListIndex(MidiControl::ProgressOverride), 130u);
    EXPECT_EQ(gestures.GetGlobalFilterStyle(), DSP::Fractavo::GlobalFilterStyle::Gentle);
    EXPECT_EQ(UI::Updater::GetInterval(), UI::Updater::Monthly);

    // List searches whichever view pView points to, so from here on it reads the new window. That
    // window has seen no clicks and can only show what was stored.
    pView = new UI::SettingsView(frame, nullptr, "Another", &model);
    for (const auto& [name, item] : choices)
        EXPECT_EQ(List(name)->GetSelectedItem(), item) << name;
}

TEST_F(SettingsView, APressBesideThePictureGoesThrough)
{
    // Click returns false when no window takes the event; the first two points must behave so, the
    // third must be taken.
    EXPECT_FALSE(Click({20, 100}));
    EXPECT_FALSE(Click({100, 227}));
    EXPECT_TRUE(Click({36, 17}));
}

} // namespace
