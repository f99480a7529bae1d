#include "Support/Editor/EditorRig.h"
#include "editor/Controls/Buttons/EffectView.h"
#include "editor/Controls/Buttons/FractavoCheckBox.h"
#include "editor/Controls/Buttons/FractavoOnOffButton.h"
#include "editor/Controls/Buttons/FractavoPushButton.h"
#include "editor/Controls/Buttons/GridOnOffButton.h"
#include "editor/Controls/Buttons/NoteMatrix.h"

#include <gtest/gtest.h>

using namespace UI;
using namespace DSP::Fractavo;

namespace
{

struct Buttons : testing::Test, Testing::EditorRig
{
    Buttons() { presets.LoadBuiltInBank(Model::BuiltInBank::Empty); }

    std::vector<String> Lengths()
    {
        std::vector<String> names;
        for (uint32_t i = 0; i < gestures.GetLengthList()->GetCount(); ++i)
            names.push_back(gestures.GetLengthList()->GetItem(i).ToString());
        return names;
    }

    GridOnOffButton* Cell(int row, int column) const
    {
        return Find<GridOnOffButton>(String("Note Value Grid Button [%1][%2]").Arg(row).Arg(column));
    }
};

} // namespace

TEST_F(Buttons, TheNoteMatrixAddsRemovesAndSolosLengths)
{
    new NoteMatrix(frame, nullptr, "Note Matrix", &model);
    Click(Centre(Cell(0, 3)), Modifier::kCommand);
    EXPECT_EQ(Lengths(), std::vector<String>{"1/16"});

    Click(Centre(Cell(1, 2)));
    Click(Centre(Find("Note Value Piano Key [47]")));
    EXPECT_EQ(Lengths(), (std::vector<String>{"1/8 D", "1/16", ZevizevLength(95u).ToString()}));

    Click(Centre(Cell(1, 2)));
    EXPECT_EQ(Lengths().size(), 2u);
    EXPECT_FALSE(Cell(1, 2)->IsOn());

    Click(Centre(Cell(0, 3)), Modifier::kCommand);
    EXPECT_EQ(Lengths(), std::vector<String>{"1/16"});
    EXPECT_TRUE(Cell(0, 3)->IsOn());
}

TEST_F(Buttons, TheOnlyLengthStaysLitWhenClicked)
{
    new NoteMatrix(frame, nullptr, "Note Matrix", &model);
    Click(Centre(Cell(0, 3)), Modifier::kCommand);
    Click(Centre(Cell(0, 3)));
    EXPECT_EQ(Lengths(), std::vector<String>{"1/16"});
    EXPECT_TRUE(Cell(0, 3)->IsOn());
}

TEST_F(Buttons, ALengthWithoutACellHidesNoOther)
{
    new NoteMatrix(frame, nullptr, "Note Matrix", &model);
    gestures.AddZevizevLength(ZevizevLength(NoteValue{NoteValue::Bar}));
    gestures.AddZevizevLength(ZevizevLength(NoteValue{NoteValue::Quarter}));
    EXPECT_TRUE(Cell(0, 1)->IsOn());
}

TEST_F(Buttons, ASteadyPlayingLengthGlowsAndThenRepaintsNothing)
{
    auto* pMatrix = new NoteMatrix(frame, nullptr, "Note Matrix", &model);
    const auto dark = Pixels();

    pMatrix->SetProgress(5000.0f);
    EXPECT_NE(Pixels(), dark);
    pMatrix->SetProgress(5000.0f);
    EXPECT_TRUE(Paint().empty());

    pMatrix->SetProgress({});
    EXPECT_EQ(Pixels(), dark);
}

TEST_F(Buttons, SwitchesWriteTheirParameterAndFollowIt)
{
    constexpr GestureParamAddress kReverse = GestureElement{ElementType::Stutter, StutterElement::Position}.Bool(1);
    constexpr GestureParamAddress kLowpassOn =
        GestureElement{ElementType::Stutter, StutterElement::Lowpass}.Bool(kActiveParam);
    auto* pBox = new FractavoCheckBox(frame, nullptr, "Box", Skin::Stutter, "", &model, kReverse);
    auto* pModule = new EffectView(frame, nullptr, "Module", Skin::Stutter, &model, kLowpassOn);
    MoveTo(*pModule, {100, 100});

    Click(Centre(pBox));
    Click(Centre(pModule->GetEnableButton()));
    EXPECT_EQ(gestures.GetGestureParam(kReverse), 1.0f);
    EXPECT_EQ(gestures.GetGestureParam(kLowpassOn), 1.0f);

    presets.LoadBuiltInBank(Model::BuiltInBank::Empty);
    pBox->Refresh();
    EXPECT_FALSE(pBox->IsChecked());
    EXPECT_FALSE(pModule->GetEnableButton()->IsOn());
    EXPECT_FALSE(presets.IsDirty());
}

TEST_F(Buttons, APushButtonLightsUpOnlyUnderTheMouse)
{
    auto* pButton = new FractavoPushButton(frame, nullptr, "Button");
    const auto normal = Pixels();

    Move(Centre(pButton));
    Tick(10);
    EXPECT_NE(Pixels(), normal);

    Move({500, 500});
    Tick(10);
    EXPECT_EQ(Pixels(), normal);
}
