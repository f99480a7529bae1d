/*
 * Shows the items of one menu in a popup, with a highlight that follows the pointer or the keys,
 * and scrolls when they do not all fit. The constructor turns the items into a running list of
 * edges, from which painting, hit testing and scrolling all derive their rows. ShowBeside fixes
 * m_place, which the geometry depends on, so it has to come before the rest. Rows are relative to
 * the pane, while positions from outside are in screen coordinates.
 */
#include "UI/Native/X11/Prompts/MenuPane.h"

#include "UI/Native/PlatformSupportFactory.h"

namespace UI::Native::X11
{

namespace
{

constexpr int kPadding = 4;
constexpr int kSeparatorHeight = 9;
constexpr int kCheckColumn = 24;
constexpr int kArrowColumn = 20;
constexpr int kShortcutGap = 28;
constexpr int kMinWidth = 120;

bool CanBeHighlighted(const MenuPane::Item& item)
{
    return !item.bSeparator && item.bEnabled;
}

} // namespace

MenuPane::MenuPane(const PopupMenu& menu) : m_menu(menu), m_items(menu.GetItems()), m_edges{kPadding}
{
    // There is one edge more than there are items: item i covers m_edges[i] up to m_edges[i + 1] -
    // 1. The first edge is the top padding, 4, and a separator adds 9.
    for (const Item& item : m_items)
        m_edges.push_back(m_edges.back() + (item.bSeparator ? kSeparatorHeight : Theme::kRowHeight));
}

bool MenuPane::ShowBeside(const shared_ptr<Desktop>& pDesktop, NativeView owner, const Rect& anchor)
{
    Rect rect = Rect::FromXYWH(anchor.m_right + 1, anchor.m_top, MeasureWidth(), m_edges.back() + kPadding);
    // Flips to the other side of the anchor when the right side lacks room. With an anchor from
    // 700 to 899, a pane of 150 and a screen ending at 1000, 900 to 1049 becomes 550 to 699.
    if (rect.m_right > GetScreenBoundsForRect(anchor).m_right)
        rect = rect.Offset({-rect.Width() - anchor.Width(), 0});
    // The fitted place may be lower than the items need; GetHiddenHeight gives the difference,
    // which Scroll makes reachable.
    m_place = FitRectToScreens(rect);

    View* pView = Open(pDesktop, {.kind = View::Kind::Floating, .owner = owner, .rect = m_place});
    if (!pView)
        return false;
    pView->GetHints().SetRole(WindowHints::Role::Popup);
    pView->SetCursor(Cursor());
    pView->Show();
    return true;
}

// The highlight

bool MenuPane::HighlightAt(const Point& screenPos)
{
    std::optional<size_t> hit;
    // A position outside the pane ends the loop at once, so hit stays empty and the old highlight
    // goes.
    for (size_t i = 0; i < m_items.size() && Contains(screenPos); ++i)
    {
        if (CanBeHighlighted(m_items[i]) && GetRow(i).Contains(screenPos - m_place.TopLeft()))
            hit = i;
    }
    // Stores the new highlight and compares the old one, so the caller gets true only for a
    // change.
    if (std::exchange(m_highlighted, hit) == hit)
        return false;
    Invalidate();
    return true;
}

void MenuPane::HighlightNext(int step)
{
    const size_t uCount = m_items.size();
    // Without a highlight, a step down lands on the first item and a step up on the last.
    size_t uIndex = m_highlighted.value_or(step > 0 ? uCount - 1 : 0);
    for (size_t uTried = 0; uTried < uCount; ++uTried)
    {
        // Adding uCount first keeps a step of -1 from index 0 above zero: with 5 items, (0 + 5 -
        // 1) % 5 = 4.
        uIndex = (uIndex + uCount + step) % uCount;
        if (!CanBeHighlighted(m_items[uIndex]))
            continue;

        m_highlighted = uIndex;
        // These two lines keep a spare row's height above and below the highlighted item, clear of
        // the strips that Paint lays over the ends. The result may lie out of range, and Scroll(0)
        // clamps it and repaints.
        m_scrolled = std::min(m_scrolled, m_edges[uIndex] - Theme::kRowHeight);
        m_scrolled = std::max(m_scrolled, m_edges[uIndex + 1] + Theme::kRowHeight - m_place.Height());
        Scroll(0);
        return;
    }
}

void MenuPane::Scroll(int rows)
{
    // std::clamp requires the upper bound to be at least 0, so m_place must not be higher than the
    // items with their padding.
    m_scrolled = std::clamp(m_scrolled + rows * Theme::kRowHeight, 0, GetHiddenHeight());
    Invalidate();
}

const MenuPane::Item* MenuPane::GetHighlightedInMenu() const
{
    const std::vector<Item>& items = m_menu.GetItems();
    return m_highlighted && *m_highlighted < items.size() ? &items[*m_highlighted] : nullptr;
}

// Painting

void MenuPane::Paint(const Painter& painter)
{
    const Rect bounds = GetBounds();
    painter.Fill(bounds, Theme::kPanel);
    for (size_t i = 0; i < m_items.size(); ++i)
        PaintItem(painter, i);

    // Drawn after the items, since the strip has to cover the row beneath it; the outline follows
    // so that the strips do not cut into it.
    const auto markHiddenItems = [&](int top, Symbol symbol) {
        const Rect strip = Rect::FromXYWH(0, top, bounds.Width(), Theme::kMargin);
        painter.Fill(strip, Theme::kPanel);
        painter.Draw(symbol, strip, Theme::kDimText);
    };
    if (m_scrolled > 0)
        markHiddenItems(0, Symbol::ChevronUp);
    if (m_scrolled < GetHiddenHeight())
        markHiddenItems(bounds.Height() - Theme::kMargin, Symbol::ChevronDown);
    painter.Outline(bounds, Theme::kEdge);
}

void MenuPane::PaintItem(const Painter& painter, size_t uIndex) const
{
    const Item& item = m_items[uIndex];
    const Rect row = GetRow(uIndex);
    if (item.bSeparator)
    {
        painter.Fill(Rect::FromXYWH(row.m_left, row.m_top + kSeparatorHeight / 2, row.Width(), 1), Theme::kOutline);
        return;
    }

    const bool bHighlighted = m_highlighted == uIndex;
    const auto ink = [&](uint32_t color) {
        return bHighlighted ? Theme::kPage : item.bEnabled ? color : Theme::kDisabledText;
    };
    const Rect text{row.m_left + kCheckColumn, row.m_right - kArrowColumn, row.m_top, row.m_bottom};

    if (bHighlighted)
        painter.FillRounded(row, Theme::kAccent);
    if (item.bChecked)
        painter.Draw(Symbol::Check, {row.m_left, text.m_left - 1, row.m_top, row.m_bottom}, ink(Theme::kAccent));
    painter.Text(text, item.strTitle, ink(Theme::kText));
    painter.Text(text, item.DescribeShortcut(), ink(Theme::kDimText), Painter::Align::Right);
    if (item.pSubmenu)
        painter.Draw(Symbol::ChevronRight, {text.m_right + 1, row.m_right, row.m_top, row.m_bottom},
                     ink(Theme::kDimText));
}

// Geometry

Rect MenuPane::GetSubmenuAnchor() const
{
    const Rect row = GetRow(m_highlighted.value_or(0)).Offset(m_place.TopLeft());
    // The anchor is a pixel narrower on each side, so a submenu overlaps this pane's edge by one
    // column. It starts kPadding higher because the submenu's first row lies that far down, which
    // puts that row level with the highlighted one.
    return {m_place.m_left + 1, m_place.m_right - 1, row.m_top - kPadding, row.m_bottom};
}

Rect MenuPane::GetRow(size_t uIndex) const
{
    // Needs uIndex below the number of items, as it reads the following edge too. The result is
    // shifted by the scrolling and may lie outside the pane.
    return {kPadding, m_place.Width() - 1 - kPadding, m_edges[uIndex] - m_scrolled,
            m_edges[uIndex + 1] - 1 - m_scrolled};
}

int MenuPane::MeasureWidth() const
{
    int width = 0;
    for (const Item& item : m_items)
    {
        const int shortcutWidth = GetFont().GetTextWidth(item.DescribeShortcut());
        // The gap counts only if there is a shortcut. A title of 90 with a shortcut of 40 needs
        // 158, and the pane becomes 8 + 24 + 158 + 20 = 210 wide.
        width = std::max(width, GetFont().GetTextWidth(item.strTitle) +
                                    (shortcutWidth > 0 ? kShortcutGap + shortcutWidth : 0));
    }
    return std::max(kMinWidth, 2 * kPadding + kCheckColumn + width + kArrowColumn);
}

int MenuPane::GetHiddenHeight() const
{
    return m_edges.back() + kPadding - m_place.Height();
}

} // namespace UI::Native::X11
