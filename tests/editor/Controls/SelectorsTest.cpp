/*
 * Drives the combo box with simulated clicks in an editor rig and checks both ends: the parameter
 * or preset that the model holds, and the text and height that the box shows. The popup lives in a
 * host window of its own, so clicks inside it need a second WindowDriver. The last two tests check
 * plain mappings between notes, list rows and note names.
 */
#include "Support/Editor/EditorRig.h"
#include "editor/Controls/NoteName.h"
#include "editor/Controls/Selectors/FractavoComboBox.h"
#include "editor/Controls/Selectors/FractavoGestureComboBoxPopup.h"
#include "editor/Presets/PresetExplorerView.h"

#include <gtest/gtest.h>

using namespace UI;

TEST(FractavoComboBox, GrowsWhileOpenAndWritesTheChoice)
{
    Testing::EditorRig rig;
    constexpr GestureParamAddress kReleaseMode = GestureElement{}.Choice(3);
    constexpr const char* kItems[] = {"a", "b", "c"};
    auto* pBox = new FractavoComboBox(rig.frame, nullptr, "Box", "", FractavoComboBox::Style::Stutter, &rig.model,
                                      kReleaseMode, kItems);
    const int closedHeight = pBox->GetHeight();

    rig.Click(rig.Centre(pBox));
    ASSERT_TRUE(pBox->IsPopupOpen());
    EXPECT_EQ(pBox->GetHeight(), closedHeight + 80);

    // Rows start 3 pixels down and are 17 high, so y = 3 + 2 * 17 = 37 lands on the third item,
    // index 2.
    Testing::WindowDriver(rig.platform, pBox->GetPopupHostWindow()).Click({20, 3 + 2 * 17});
    EXPECT_FALSE(pBox->IsPopupOpen());
    EXPECT_EQ(pBox->GetHeight(), closedHeight);
    EXPECT_EQ(rig.gestures.GetGestureParam(kReleaseMode), 2.0f);

    rig.gestures.SetGestureParam(kReleaseMode, 1.0f);
    pBox->Refresh();
    EXPECT_EQ(pBox->GetShownText(), "b");
}

TEST(FractavoComboBox, TheBankListShowsNewFilesAndLoadsThem)
{
    Testing::EditorRig rig;
    auto* pBox = new FractavoComboBox(rig.frame, nullptr, "Bank", "", FractavoComboBox::Style::Bank, &rig.model);
    pBox->AddItem("Current Bank");
    ASSERT_TRUE(rig.presets.WritePreset(rig.PresetPath("Mine.xml")));
    // Loading another bank replaces the name Mine, so the final check can pass only if the click
    // in the list loads the file.
    rig.presets.LoadBuiltInBank(Model::BuiltInBank::Empty);

    rig.Click({40, 20});
    auto* pExplorer = rig.Find<PresetExplorerView>("Preset FileExplorer", pBox->GetPopup());
    ASSERT_EQ(pExplorer->GetRows().size(), 3u);
    Testing::WindowDriver(rig.platform, pBox->GetPopupHostWindow())
        .Click(rig.At(pExplorer, 50, pExplorer->GetRowRect(2).m_top));
    EXPECT_EQ(rig.presets.DisplayName(), "Mine");
}

TEST(FractavoGestureComboBoxPopup, RowsRunDownFromTheHighestNoteWithARuleBelowEachC)
{
    using List = FractavoGestureComboBoxPopup;
    // Note 0 lies 127 notes below the top, plus ten rules for the Cs from 120 down to 12, hence
    // row 137.
    for (const auto& [uNote, uRow] : {std::pair{127u, 0u}, {120u, 7u}, {119u, 9u}, {0u, 137u}})
        EXPECT_EQ(List::FindItem(uNote).Value(), uRow);
    for (uint32_t uNote = 0; uNote < 128; ++uNote)
        EXPECT_EQ(List::EntryAt(List::FindItem(uNote).Value()).Value(), uNote);
    // Rows 8 and 21 are the rules below notes 120 and 108, row 138 is the one below note 0, and
    // row 139 is past the end.
    for (const uint32_t uRow : {8u, 21u, 138u, 139u})
        EXPECT_FALSE(List::EntryAt(uRow).IsValid());
}

TEST(NoteName, MiddleCIsC3)
{
    EXPECT_EQ(NoteName(60), "C3");
    EXPECT_EQ(NoteName(0), "C-2");
    EXPECT_EQ(NoteName(61, Octave::Omitted, NoteForm::Long), "C# / Db");
}
