#pragma once

#include "UI/Native/PopupMenu.h"
#include "UI/Native/X11/Controls/DrawnView.h"

#include <optional>

namespace UI::Native::X11
{

/// The window of one menu or submenu. It shows the items as they were when it was made, and scrolls if the screen is
/// too short for them. Positions are on the screen.
class MenuPane final : public DrawnView
{
public:
    using Item = PopupMenu::ItemInfo;

    explicit MenuPane(const PopupMenu& menu);

    /// To the right of `anchor` or, for lack of room, to its left. False if no window can be made.
    bool ShowBeside(const shared_ptr<Desktop>& pDesktop, NativeView owner, const Rect& anchor);
    bool Contains(const Point& screenPos) const { return m_place.Contains(screenPos); }

    /// Each highlights only an item that can be chosen or opened. The first is true if that is a change.
    bool HighlightAt(const Point& screenPos);
    void HighlightNext(int step);
    void Scroll(int rows);

    /// Null if none is.
    const Item* GetHighlighted() const { return m_highlighted ? &m_items[*m_highlighted] : nullptr; }
    /// The same item in the menu itself, if it is still there.
    const Item* GetHighlightedInMenu() const;
    /// What a submenu of the highlighted item stands beside.
    Rect GetSubmenuAnchor() const;

private:
    void Paint(const Painter& painter) override;
    void PaintItem(const Painter& painter, size_t uIndex) const;

    /// In the view.
    Rect GetRow(size_t uIndex) const;
    int MeasureWidth() const;
    int GetHiddenHeight() const;

    const PopupMenu& m_menu;
    std::vector<Item> m_items;
    /// The top of each item, and the bottom of the last.
    std::vector<int> m_edges;
    Rect m_place;
    int m_scrolled = 0;
    std::optional<size_t> m_highlighted;
};

} // namespace UI::Native::X11
