/*
 * Renames files in an explorer view by real clicks and keys, and measures where the edit field
 * appears. A double click on a row opens the field in a modal loop, so a timer set up beforehand
 * finds the field, notes its area and types the new name. The test then compares that area with
 * the edges of the explorer, all in screen coordinates.
 */
#include "Support/Common/Sandbox.h"
#include "UI/Explorer/FileExplorerView.h"
#include "UI/Graphics/DIBits.h"
#include "UI/Native/X11/X11Fixture.h"

#include <filesystem>

using namespace Testing;

namespace
{

/// An explorer short of the editor's edges, over a folder of presets.
class ExplorerOnX11 : public X11Fixture
{
protected:
    // In screen coordinates, 20 right of and 10 below the parent's corner; SetUp subtracts the
    // parent's position again for the view.
    static constexpr Area kExplorer{kParent.x + 20, kParent.y + 10, 300, 200};

    void SetUp() override
    {
        // The files must exist before the root folder is set below, so that the view finds them.
        for (const char* pszName : {"Bass.xml", "Lead.xml"})
            WriteFile(Path(pszName), "x");
        OpenEditor();

        const auto icon = UI::DIBits::CreateFilled({15, 13}, UI::kWhite);
        view = new UI::FileExplorerView(editor.Frame(), editor.pProbe, "Explorer", nullptr, "",
                                        {icon, icon, icon, icon, icon, icon});
        view->SetGeometry(kExplorer.x - kParent.x, kExplorer.y - kParent.y, kExplorer.width, kExplorer.height);
        view->SetRootFolder(Path("").c_str());
    }

    static std::string Path(const std::string& name) { return Sandbox::PathOf("presets/" + name); }

    /// Where the field of a rename started by a double click on the row lies, as it is first shown.
    std::optional<Area> RenameField(const std::string& name, const std::string& typed)
    {
        const Watchdog::Stage stage(x11.GetWatchdog(), "renaming a row in the modal loop of its field");
        std::optional<Area> field;
        // Works from inside the modal loop, where the code after the clicks cannot run. Once the
        // field is found, later ticks do nothing, so the name is typed once.
        const Util::RunLoop::Timer look({.intervalMs = 10}, [&] {
            if (field)
                return;
            // The field is the editor's child window; without one the next tick looks again.
            for (const X11Rig::WindowId window : x11.GetChildren(editor.View()))
                field = x11.GetArea(window);
            if (!field)
                return;
            // Selects the old name so that the typed one replaces it. The extension is not typed,
            // yet the file keeps it.
            x11.Key("Control_L+a");
            x11.Type(typed);
            x11.Key("Return");
        });

        // The row is relative to the view, so the explorer's top is added to reach the middle of
        // the row on the screen. Value() needs the row to exist.
        const UI::Rect row = view->GetRowRect(view->FindRow(Path(name).c_str()).Value());
        const int x = kExplorer.x + 100;
        const int y = kExplorer.y + row.m_top + row.Height() / 2;
        x11.Click(x, y);
        x11.Click(x, y);
        EXPECT_TRUE(x11.WaitFor([&] { return std::filesystem::exists(Path(typed + ".xml")); })) << typed;
        return field;
    }

    UI::FileExplorerView* view = nullptr;
};

} // namespace

TEST_F(ExplorerOnX11, TheRenameFieldLiesInsideTheExplorer)
{
    for (const auto& [pszName, pszTyped] : {std::pair{"Lead", "Lead 2"}, std::pair{"Bass", "Bass 2"}})
    {
        // Each round renames a different file, so the second does not depend on the first one's
        // new name.
        const std::optional<Area> field = RenameField(std::string(pszName) + ".xml", pszTyped);
        ASSERT_TRUE(field) << pszName;
        EXPECT_GE(field->x, kExplorer.x) << *field;
        EXPECT_LE(field->x + field->width, kExplorer.x + kExplorer.width) << *field;
        EXPECT_GE(field->y, kExplorer.y) << *field;
        EXPECT_LE(field->y + field->height, kExplorer.y + kExplorer.height) << *field;
    }
}
