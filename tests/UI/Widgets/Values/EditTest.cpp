/*
 * Checks how an edit field turns typed text into a value and when it announces a change. The first
 * test sends its cases through one field in turn; the second scripts the answers of the platform's
 * inline prompt, which the field asks for by click or key.
 */
#include "UI/Widgets/Values/Edit.h"

#include "Support/UI/WidgetFixture.h"

using namespace UI;
using namespace Testing;

using Edits = WidgetFixture;

TEST_F(Edits, NumericFieldParsesClampsAndReformats)
{
    const struct
    {
        bool bHexadecimal;
        const char* pszTyped;
        const char* pszShown;
        checked_float value;
    } cases[] = {{false, "150", "100", 100.0f},    {false, "-3", "0", 0.0f}, {false, "inf", "100", 100.0f},
                 {false, "nan", "", {}},           {false, "abc", "", {}},   {true, "$1F", "0x1F", 31.0f},
                 {true, "0X1ff", "0x1FF", 100.0f}, {true, "abc", "abc", {}}, {true, "0xZZ", "", {}}};

    auto* pEdit = new Edit(frame, nullptr, "Edit", "");
    pEdit->SetRange({0, 100});
    pEdit->SetDecimals(0);
    for (const auto& [bHexadecimal, pszTyped, pszShown, value] : cases)
    {
        SCOPED_TRACE(pszTyped);
        // The mode comes before the text because it decides how the text is read. In hexadecimal
        // mode the text keeps what was typed while the value is clamped: 0x1FF is 511 but yields
        // 100. Letters without a prefix stay as text with no value.
        pEdit->SetHexadecimalInput(bHexadecimal);
        pEdit->SetText(pszTyped);
        EXPECT_EQ(pEdit->GetText(), pszShown);
        EXPECT_EQ(pEdit->GetValue(), value);
    }
}

TEST_F(Edits, OnlyAcceptedEditsAndResetsAreAnnounced)
{
    auto* pEdit = new Edit(frame, nullptr, "Edit", "old");
    Listen(pEdit, {"DialogEdited()", "AccessibilityValueChanged()"});
    platform.inlineAnswers = {std::nullopt, "new"};
    // Asks for a second edit while the prompt is open. The count of two prompts for two gestures
    // shows that the nested request opens none.
    platform.whilePromptIsOpen = [&] { pEdit->BeginEdit(); };

    Click({5, 5});
    // The first answer is nullopt, a cancelled prompt, and must stay silent.
    EXPECT_EQ(Heard(), Lines{});
    Key(Key::kF2);
    EXPECT_EQ(pEdit->GetText(), "new");
    EXPECT_EQ(platform.inlineEdits.size(), 2u);

    pEdit->SetDefaultValue(7.0f);
    Click({5, 5}, Modifier::kOption);
    EXPECT_EQ(pEdit->GetValue().Value(), 7.0f);
    // One announcement is for the accepted text, the other for the reset by click; setting the
    // default value adds none.
    EXPECT_EQ(Heard(), (Lines{"DialogEdited", "DialogEdited"}));
}
