#pragma once

#include "UI/Native/X11/Input/ModalLoop.h"
#include "UI/Native/X11/Prompts/MenuPane.h"

namespace UI::Native::X11
{

/// Runs a context menu and its submenus, holding the pointer and the keyboard until it closes.
class MenuTracker final : public ModalLoop
{
public:
    /// A popup that opens the menu may close without cancelling it.
    MenuTracker(shared_ptr<Desktop> pDesktop, NativeView view);

    /// Null if nothing was chosen.
    const PopupMenu::ItemInfo* Run(const PopupMenu& menu, const Point& screenPos);

private:
    Verdict FilterMouse(const MouseInput& input, NativeView target) override;
    void OnKeyDown(const KeyInput& input) override;
    Grab GetGrab() const override { return {.view = m_panes.front()->GetId(), .bExclusive = true}; }

    bool OpenPane(const PopupMenu& menu, const Rect& anchor);
    /// That of the innermost pane's highlighted item.
    bool OpenSubmenu();
    /// Returns the pane under the pointer, or null.
    MenuPane* Follow(const Point& screenPos);
    void ChooseIn(const MenuPane& pane);

    /// From the menu itself to its innermost open submenu.
    std::vector<scoped_ptr<MenuPane>> m_panes;
    bool m_bSawPress = false;
    const MenuPane* m_pChosenPane = nullptr;
};

} // namespace UI::Native::X11
