/*
 * Checks that layouts survive writing and reading, and that damaged, foreign or mismatched ones do
 * no more than they should. The fixture builds a small tree of named windows, and entries in a
 * layout find their windows by name and nesting. Names that do not fit arrive through the mismatch
 * observer in the fixture's log, where Take() reads them.
 */
#include "UI/Core/LayoutFile.h"

#include "FrameFixture.h"
#include "Support/Common/BuildPaths.h"
#include "Support/Common/Sandbox.h"
#include "Util/Files/Dir.h"
#include "Util/Files/ResourceArchive.h"
#include "Util/Object/ScopeExit.h"

#include <filesystem>

using namespace UI;
using namespace Testing;

namespace
{

class Layout : public FrameFixture
{
protected:
    ~Layout() override { LayoutFile::SetMismatchObserver(previous); }

    bool Apply(const std::string& entries)
    {
        return LayoutFile::Apply("<QvCanvasLayout-1>" + entries + "</QvCanvasLayout-1>", frame, pView);
    }

    const Util::Dir home{String(Sandbox::Home())};
    // Initialising this member installs the observer, which holds a pointer to the fixture; the
    // destructor puts the earlier one back before the fixture is gone.
    const LayoutFile::MismatchObserver previous =
        LayoutFile::SetMismatchObserver([this](const String& strName) { Add(strName.GetCString()); });

    ProbeWindow* pView = Make("view", nullptr, 1, 2, 300, 200);
    // The name needs escaping in XML, and the negative X and zero height have to survive as they
    // are.
    ProbeWindow* pPanel = Make("A & <B>", pView, -3, 4, 100, 0);
    ProbeWindow* pGroup = Make("group", pPanel, 5, 6);
    ProbeWindow* pKnob = Make("knob", pGroup, 7, 8, 9, 10);
};

} // namespace

TEST_F(Layout, WrittenAndReadBackRestoresAScrambledTree)
{
    pKnob->SetDesignRole(DesignRole::Compound);
    pKnob->SetMetric(1, -42);
    const std::vector<Window*> saved{pView, pPanel, pKnob};
    Rects before;
    for (const Window* pWindow : saved)
        before.push_back(pWindow->GetGeometry());
    ASSERT_TRUE(LayoutFile::Write(home, "a.layout", frame, pView, true));

    // The group is scrambled too but is missing from the saved list: it stays at 50, while the
    // knob inside it is still reached and restored.
    for (Window* pWindow : std::initializer_list<Window*>{pView, pPanel, pGroup, pKnob})
        pWindow->SetGeometry(50, 50, 50, 50);
    pKnob->SetMetric(0, 9);
    pKnob->SetMetric(1, 9);
    ASSERT_TRUE(LayoutFile::Read(home, "a.layout", frame, pView));

    for (size_t i = 0; i < saved.size(); ++i)
        EXPECT_EQ(saved[i]->GetGeometry(), before[i]);
    // Setting metric 1 alone filled metric 0 with zero, and that zero must also overwrite the 9.
    EXPECT_EQ(pKnob->GetMetrics(), (std::vector{0, -42}));
    EXPECT_EQ(pGroup->GetX(), 50);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Layout, LeavesOutDialogsInternalPartsAndBranchesWithoutControls)
{
    Make<ProbeDialog>("dialog", pView);
    auto* pInternal = Make("internal", pPanel);
    pInternal->SetDesignRole(DesignRole::Internal);
    // Has a role that would be written, but its internal parent keeps the whole branch out.
    Make("inner", pInternal)->SetDesignRole(DesignRole::Compound);
    pPanel->SetMetric(0, 5);

    // With false, the view's own place is left out, so the root element carries no attributes.
    ASSERT_TRUE(LayoutFile::Write(home, "a.layout", frame, pView, false));
    EXPECT_EQ(String(ReadFile(Sandbox::PathOf("a.layout"))).Simplified(),
              R"(<?xml version="1.0" standalone="yes" ?> <QvCanvasLayout-1> )"
              R"(<Child X="-3" Y="4" Width="100" Height="0" Metric0="5" Type="UI::Window">A &amp; &lt;B&gt;</Child> )"
              R"(</QvCanvasLayout-1>)");
}

TEST_F(Layout, ADocumentThatIsNoLayoutMovesNothing)
{
    const std::string good = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                             R"(<QvCanvasLayout-1 X="9"><Child X="9">€</Child></QvCanvasLayout-1>)";
    std::vector<std::string> documents{R"(<QvCanvasLayout-2 X="9"/>)", R"(<QvCanvasLayout-1 X="9"></Other>)"};
    // Cuts the good document at each byte, from empty to one short of the end, which also splits
    // the multi-byte character. X="9" is complete in many of these pieces, so the view may move
    // only once the whole document has been parsed.
    for (size_t uLength = 0; uLength < good.size(); ++uLength)
        documents.push_back(good.substr(0, uLength));

    for (const std::string& document : documents)
    {
        EXPECT_FALSE(LayoutFile::Apply(document, frame, pView)) << document;
        ASSERT_EQ(pView->GetX(), 1) << document;
    }
    EXPECT_TRUE(LayoutFile::Apply(good, frame, pView));
    EXPECT_EQ(pView->GetX(), 9);
}

TEST_F(Layout, MalformedAndOverflowingValuesCountAsZeroOrEndTheMetrics)
{
    // Apply() works on pView, so this makes the knob a direct child of the layout's root.
    pView = pGroup;
    // 4294967301 is 2^32 + 5 and would wrap to 5 in 32 bits, but it counts as 0, as do "5px" and
    // the largest int. Metric1 overflows and ends the list, so Metric2 is dropped although it is
    // well formed.
    ASSERT_TRUE(Apply(R"(<Child X="4294967301" Y="5px" Width="2147483647" Height="7")"
                      R"( Metric0="1" Metric1="99999999999" Metric2="3">knob</Child>)"));
    EXPECT_EQ(pKnob->GetGeometry(), Rect::FromXYWH(0, 0, 0, 7));
    EXPECT_EQ(pKnob->GetMetrics(), std::vector{1});
}

TEST_F(Layout, WhatMatchesNothingIsSkippedAndReported)
{
    pView = pPanel;
    // The knob entry under the unknown name is skipped with it. The group has the wrong type: it
    // still moves to 30 and is reported, but the entry nested in it is not applied, so the knob
    // stays at 7.
    ASSERT_TRUE(Apply(R"(<Child>gone<Child X="1">knob</Child></Child>)"
                      R"(<Child X="30" Type="UI::Box">group<Child X="1">knob</Child></Child>)"));
    EXPECT_EQ(pGroup->GetX(), 30);
    EXPECT_EQ(pKnob->GetX(), 7);

    EXPECT_FALSE(pView->LoadLayout());
    // The marker in front is not part of the reported file name. The load before it, without a
    // layout name, reports nothing.
    pView->SetLayoutName("$WINONLY$Absent");
    EXPECT_FALSE(pView->LoadLayout());
    EXPECT_EQ(Take(), (Lines{"gone", "group", "UI/Layout/Absent.layout"}));
}

TEST_F(Layout, AViewLoadsItsOwnFromTheArchive)
{
    ASSERT_TRUE(ResourceArchive::Instance().Load(Util::Dir(String(BundleFolder()))));
    auto* pButton = Make("Yes Button", pView, -1, -1);
    pView->SetLayoutName("IntroductionView");
    EXPECT_TRUE(pView->LoadLayout());
    EXPECT_GT(pButton->GetX(), 0);
}

TEST_F(Layout, SavingNeedsTheSwitchAndTheFolder)
{
    const auto workingFolder = std::filesystem::current_path();
    const Util::ScopeExit restore([&] {
        std::filesystem::current_path(workingFolder);
        unsetenv("QVROOT");
    });
    // Layouts are written relative to the working folder, so it has to be the sandbox before
    // anything is saved.
    std::filesystem::current_path(Sandbox::Home());
    pView->SetLayoutName("View");

    // An empty value still counts as set; this save fails for lack of the folder.
    setenv("QVROOT", "", 1);
    EXPECT_FALSE(pView->SaveLayout(false));
    std::filesystem::create_directories("UI/Layout");
    EXPECT_TRUE(pView->SaveLayout(false));
    EXPECT_TRUE(std::filesystem::exists("UI/Layout/View.layout"));

    pPanel->SetLayoutName("$winonly$Panel");
    EXPECT_FALSE(pPanel->SaveLayout(false));
    unsetenv("QVROOT");
    EXPECT_FALSE(pView->SaveLayout(false));
}
