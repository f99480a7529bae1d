/*
 * Runs the inline text field and the wait for a key over the editor, and checks the resulting text
 * as well as where the input goes. `Edit` passes its string to the field, lets the test act as the
 * user, and returns the string, prefixed when the edit was cancelled, so a test also sees that
 * cancelling left the text alone. The editor's log then tells whether clicks and keys were kept
 * from it or delivered afterwards.
 */
#include "UI/Native/X11/X11Fixture.h"

using namespace Testing;

namespace
{

class InlineEditor : public X11Fixture
{
protected:
    void SetUp() override { OpenEditor(); }

    /// The field spans x 200 to 399 of the screen, at y 100.
    std::string Edit(String strText, const std::function<void()>& user)
    {
        // The centre is in the editor's coordinates, whose origin is at 100,50 on screen, so the
        // left end is at 100 + 200 - 100 = 200.
        const UI::Native::InlineEditorParams params{.centre = {200, 50}, .width = 200, .forbiddenCharacters = "/:"};
        const bool bCommitted =
            Answer([&] { return UI::Native::RunInlineEditor(editor.Frame(), strText, params); }, user);
        return std::string(bCommitted ? "" : "cancelled ") + strText.GetCString();
    }
};

} // namespace

TEST_F(InlineEditor, EditsByKeys)
{
    struct Case
    {
        const char* pszBefore;
        Lines keys;
        const char* pszAfter;
    };
    // The text starts out selected, so the first typed character replaces it, as É does here, and
    // the first Left merely goes to its start. BackSpace takes back an accent that waits for its
    // letter before it touches the text: `abc` keeps its c. The last text is not valid UTF-8 and
    // must still be replaceable.
    const Case cases[] = {
        {"abc", {"End", "eacute", "Left", "BackSpace", "Return"}, "abé"},
        {"abc", {"dead_acute", "Shift_L+e", "dead_circumflex", "o", "KP_Enter"}, "Éô"},
        {"abc", {"End", "dead_acute", "BackSpace", "e", "Return"}, "abce"},
        {"abc", {"x", "Escape"}, "cancelled abc"},
        {"äöü", {"Home", "Delete", "Shift_L+End", "Shift_L+Left", "x", "Tab"}, "xü"},
        {"abc", {"Left", "Left", "BackSpace", "1", "Right", "2", "Return"}, "1a2bc"},
        {"one two", {"End", "Control_L+Shift_L+Left", "Control_L+x", "Home", "Control_L+v", "Return"}, "twoone "},
        {"ab", {"Control_L+c", "Right", "Control_L+v", "Control_L+a", "Right", "c", "Return"}, "ababc"},
        {"\xFF", {"a", "Return"}, "a"},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(Edit(test.pszBefore,
                       [&] {
                           for (const std::string& key : test.keys)
                               x11.Key(key);
                       }),
                  test.pszAfter);
    }
    x11.Settle();
    EXPECT_EQ(log.Take(), Lines{});
    EXPECT_EQ(x11.TakeParentKeys(), Lines{});
    EXPECT_TRUE(Shows(300, 100, kTeal));
}

TEST_F(InlineEditor, ShortcutsGoByTheLatinLettersOfTheKeysOnACyrillicLayout)
{
    // The key that types `ф` is `a` on the Latin layout, so with Control it must select
    // everything, while alone it types Cyrillic.
    const std::pair<Lines, const char*> cases[] = {
        {{"Control_L+a", "Control_L+c", "End", "Control_L+v", "Return"}, "oneone"},
        {{"Control_L+a", "Control_L+x", "a", "Control_L+v", "Return"}, "фone"},
    };
    // The Latin group before and after the Cyrillic one.
    for (const auto& [pszLayouts, group] : {std::pair{"us,ru", 1}, std::pair{"ru,us", 0}})
    {
        x11.SetLayouts(pszLayouts, group);
        for (const auto& [keys, pszAfter] : cases)
        {
            EXPECT_EQ(Edit("one",
                           [&] {
                               for (const std::string& key : keys)
                                   x11.Key(key);
                           }),
                      pszAfter)
                << pszLayouts;
        }
    }
}

TEST_F(InlineEditor, RefusesForbiddenCharactersTypedOrPasted)
{
    // The colon, slash and line break are dropped and the rest is pasted: `..a` becomes `..acd`.
    Util::Clipboard::Set(nullptr, {}, {}, "c:/d\n");
    EXPECT_EQ(Edit("",
                   [&] {
                       // Had the slash been taken in, this would erase only that.
                       x11.Type("../ab/");
                       for (const char* pszKey : {"BackSpace", "Control_L+v", "Return"})
                           x11.Key(pszKey);
                   }),
              "..acd");
}

TEST_F(InlineEditor, SelectsByMouse)
{
    EXPECT_EQ(Edit("one two",
                   [&] {
                       // Two clicks at one spot select the word under them.
                       x11.Click(210, 100);
                       x11.Click(210, 100);
                       x11.Type("1");
                       x11.Key("Return");
                   }),
              "1 two");

    EXPECT_EQ(Edit("one two",
                   [&] {
                       x11.Move(390, 100);
                       x11.Press();
                       // Dragging out of the field to its lower left still selects back to the
                       // start of the text.
                       x11.Move(150, 300);
                       x11.Release();
                       x11.Type("!");
                       x11.Key("Return");
                   }),
              "!");
}

TEST_F(InlineEditor, APressElsewhereCommitsAndIsThenDelivered)
{
    EXPECT_EQ(Edit("abc",
                   [&] {
                       x11.Type("x");
                       x11.Click(110, 300);
                   }),
              "x");
    // The log is still empty when the field returns; the click follows after that, so the caller
    // gets the text first.
    EXPECT_EQ(log.Take(), Lines{});
    EXPECT_EQ(Heard(2), (Lines{"editor down 10,250", "editor up 10,250"}));
}

TEST_F(InlineEditor, AnUnfinishedAccentDoesNotReachTheNextEdit)
{
    Edit("", [&] {
        x11.Key("dead_acute");
        x11.Click(110, 300);
    });
    // Takes out the click that ended the first edit.
    Heard(2);
    EXPECT_EQ(Edit("",
                   [&] {
                       x11.Key("e");
                       x11.Key("Return");
                   }),
              "e");
}

TEST_F(InlineEditor, LosingTheKeyboardCommitsButLosingTheWindowCancels)
{
    EXPECT_EQ(Edit("abc",
                   [&] {
                       x11.Type("x");
                       x11.Focus(parent);
                   }),
              "x");
    EXPECT_EQ(Edit("abc",
                   [&] {
                       x11.Type("x");
                       x11.Destroy(parent);
                   }),
              "cancelled abc");
}

TEST_F(InlineEditor, WaitForKeyOrClickSkipsKeysWithoutACodeAndKeepsTheClick)
{
    const auto wait = [&] { return UI::Native::WaitForKeyOrClick(editor.Frame()); };
    const auto key = Answer(wait, [&] {
        // This key is skipped, and the wait goes on until Alt+K.
        x11.Key("eacute");
        x11.Key("Alt_L+k");
    });
    ASSERT_TRUE(key);
    EXPECT_EQ(key->uKey, 'K');
    EXPECT_EQ(key->uModifiers, UI::Modifier::kOption);

    EXPECT_FALSE(Answer(wait, [&] { x11.Click(110, 70); }));
    EXPECT_EQ(Heard(2), (Lines{"editor down 10,20", "editor up 10,20"}));
}
