/*
 * Runs message boxes, the inline editor and the file dialogs against a fake platform that answers
 * from queues and records what it was asked. Each call takes the next answer of its kind, and an
 * empty queue acts like a user who cancels. The tests compare both the returned values and the
 * recorded requests.
 */
#include "Support/UI/FakePlatform.h"

#include <gtest/gtest.h>

using namespace UI::Native;
using namespace Testing;

using Texts = std::vector<String>;

TEST(MessageBox, OnlyTheFirstButtonIsAYesAndNoAnswerIsCancel)
{
    FakePlatform platform;
    platform.alertAnswers = {"Yes", "No", "Cancel"};
    // Four calls meet three answers, so the last one has none and must count as Cancel.
    for (const auto& expected : {std::pair{true, false}, {false, false}, {false, true}, {false, true}})
    {
        // Starts as the opposite of what is expected, so a call that leaves it unwritten fails.
        bool bCancelled = !expected.second;
        const bool bYes = MessageBoxYesNoCancel(&bCancelled, {}, "Title", "Save?", AlertStyle::Question);
        EXPECT_EQ(std::pair(bYes, bCancelled), expected);
    }

    platform.alertAnswers = {"Retry", "OK"};
    EXPECT_TRUE(MessageBoxRetryCancel({}, "", "", AlertStyle::Warning));
    EXPECT_TRUE(MessageBoxOKCancel({}, "", "", AlertStyle::Warning));
    EXPECT_FALSE(MessageBoxYesNo({}, "", "", AlertStyle::Question));
}

TEST(MessageBox, AWideOneNeedsBothTexts)
{
    FakePlatform platform;
    // The empty title keeps this box from appearing, so one alert is recorded.
    MessageBoxOKUTF16(u"Oh", u"");
    MessageBoxOKUTF16(u"Ça", u"Title");
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts[0].strMessage, "Ça");
}

TEST(InlineEditor, ForbiddenCharactersNeverReachTheCallerAndCancelChangesNothing)
{
    FakePlatform platform;
    platform.inlineAnswers = {"../é:x", std::nullopt};
    String strText = "old";
    EXPECT_TRUE(RunInlineEditor(nullptr, strText, {.forbiddenCharacters = "/:"}));
    EXPECT_FALSE(RunInlineEditor(nullptr, strText, {}));
    // The slash and the colon are gone from the first answer, and the cancelled second run left
    // the text as it was.
    EXPECT_EQ(strText, "..éx");
}

TEST(FileDialog, TheSavePatternGivesTheAllowedTypes)
{
    FakePlatform platform;
    // Extensions lose their star and dot; a pattern that matches everything, or none at all, gives
    // an empty list, which means no restriction.
    for (const auto& [pszPattern, expected] : {std::pair{"*.wav;*.aif", Texts{"wav", "aif"}}, {"*.*", {}}, {"", {}}})
    {
        EXPECT_TRUE(ShowSaveFileDialog({.strFilterPattern = pszPattern}).IsNull());
        EXPECT_EQ(platform.filePanels.back().allowedTypes, expected);
    }
}

TEST(FileDialog, TheFormatListRulesTheTypeAndIsReported)
{
    FakePlatform platform;
    platform.fileAnswers = {{"/tmp/a.aif"}};
    // Starts outside the list, so the 1 seen below must have been written by the dialog.
    uint32_t uType = 9;
    EXPECT_EQ(ShowSaveFileDialog(
                  {.outputOptions = {.onOptions = [](UI::NativeView) {}, .pSelectedType = &uType, .uInitialType = 1}}),
              "/tmp/a.aif");

    FileDialog::Panel& panel = platform.filePanels.back();
    EXPECT_EQ(std::pair(panel.allowedTypes, uType), std::pair(Texts{"aif"}, 1u));
    // The panel still writes through the pointer after the dialog has returned. Type 0 is taken,
    // while 2 is past the end and changes nothing.
    panel.SelectType(0);
    panel.SelectType(2);
    EXPECT_EQ(std::pair(panel.allowedTypes, uType), std::pair(Texts{"wav"}, 0u));
}

TEST(FileDialog, OpeningAppendsEveryChosenPath)
{
    FakePlatform platform;
    platform.fileAnswers = {{"/a.wav", "/b.aif"}, {"/music"}};
    Texts paths{"/earlier"};
    EXPECT_EQ(ShowOpenFileDialog({}, "", ".wav\n.aif", "Open", &paths), "/a.wav");
    // The list is added to, not replaced, and the return value is the first path chosen.
    EXPECT_EQ(paths, (Texts{"/earlier", "/a.wav", "/b.aif"}));
    EXPECT_EQ(platform.filePanels.back().allowedTypes, (Texts{"wav", "aif"}));

    // The second queued answer serves this call; a folder gets a closing slash.
    EXPECT_EQ(ShowFolderDialog({}).GetPath(), "/music/");
    EXPECT_TRUE(ShowFolderDialog({}).IsEmpty());
}
