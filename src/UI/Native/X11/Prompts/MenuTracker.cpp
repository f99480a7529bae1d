/*
 * Walks a stack of menu panes, outermost first, through the events of a modal loop. The mouse may
 * act on any open pane, keys on the innermost alone. Either way `ChooseIn` notes the pane and ends
 * the loop, and `Run` reads the choice from that pane's highlight. No pane is removed below the
 * first, so the loop can count on one being there.
 */
#include "UI/Native/X11/Prompts/MenuTracker.h"

namespace UI::Native::X11
{

namespace
{

constexpr int kRowsPerNotch = 3;

} // namespace

MenuTracker::MenuTracker(shared_ptr<Desktop> pDesktop, NativeView view)
    : ModalLoop(std::move(pDesktop), View::GetLastingOwner(view))
{}

const PopupMenu::ItemInfo* MenuTracker::Run(const PopupMenu& menu, const Point& screenPos)
{
    if (OpenPane(menu, Rect::FromCorners(screenPos, screenPos)))
        RunLoop();
    return m_pChosenPane ? m_pChosenPane->GetHighlightedInMenu() : nullptr;
}

bool MenuTracker::OpenPane(const PopupMenu& menu, const Rect& anchor)
{
    auto pPane = std::make_unique<MenuPane>(menu);
    // An empty menu gets no window, and as the first pane it keeps the loop from starting at all.
    if (menu.GetItems().empty() || !pPane->ShowBeside(GetDesktop(), GetOwner(), anchor))
        return false;
    m_panes.push_back(std::move(pPane));
    return true;
}

bool MenuTracker::OpenSubmenu()
{
    const MenuPane::Item* pItem = m_panes.back()->GetHighlighted();
    return pItem && pItem->pSubmenu && OpenPane(*pItem->pSubmenu, m_panes.back()->GetSubmenuAnchor());
}

void MenuTracker::ChooseIn(const MenuPane& pane)
{
    if (const MenuPane::Item* pItem = pane.GetHighlighted(); pItem && pItem->CanBeChosen())
    {
        m_pChosenPane = &pane;
        End();
    }
}

ModalLoop::Verdict MenuTracker::FilterMouse(const MouseInput& input, NativeView)
{
    MenuPane* pPane = Follow(input.screenPos);
    // A release chooses only after a press seen here. Letting go of the button that was down when
    // the menu opened does nothing.
    m_bSawPress |= input.IsPress();

    if (!pPane && input.IsPress())
    {
        End();
    }
    else if (pPane && input.IsRelease() && m_bSawPress)
    {
        ChooseIn(*pPane);
    }
    else if (pPane && input.type == MouseEvent::Wheel)
    {
        // Multiplied before it is divided, so a third of a notch still moves one row. The pointer
        // is then over another item, hence the second `Follow`.
        pPane->Scroll(-input.wheelDelta * kRowsPerNotch / kWheelNotch);
        Follow(input.screenPos);
    }
    return Verdict::Swallow;
}

MenuPane* MenuTracker::Follow(const Point& screenPos)
{
    for (size_t uDepth = m_panes.size(); uDepth > 0; --uDepth)
    {
        MenuPane* pPane = m_panes[uDepth - 1].get();
        if (!pPane->Contains(screenPos))
            continue;

        // Deeper panes belong to the item highlighted before. If the pointer comes back to that
        // same item, nothing changes and its submenu stays open.
        if (pPane->HighlightAt(screenPos))
            m_panes.resize(uDepth);
        if (m_panes.size() == uDepth)
            OpenSubmenu();
        return pPane;
    }
    m_panes.back()->HighlightAt(screenPos);
    return nullptr;
}

void MenuTracker::OnKeyDown(const KeyInput& input)
{
    MenuPane& pane = *m_panes.back();
    const bool bConfirms = input.IsReturn() || input.uKey == Key::kSpace;

    if (input.IsEscape())
        End();
    else if (input.uKey == Key::kUp || input.uKey == Key::kDown)
        pane.HighlightNext(input.uKey == Key::kUp ? -1 : 1);
    else if (input.uKey == Key::kLeft && m_panes.size() > 1)
        m_panes.pop_back();
    else if ((bConfirms || input.uKey == Key::kRight) && OpenSubmenu())
        m_panes.back()->HighlightNext(1);
    else if (bConfirms)
        ChooseIn(pane);
}

} // namespace UI::Native::X11
