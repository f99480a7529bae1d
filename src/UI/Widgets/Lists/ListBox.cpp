/*
 * Keeps a column of text items in a scroll view, with at most one of them current, and turns
 * mouse, wheel and key input into changes of it. Items are found by their position in the scroll
 * view, so m_current is an index that adding and removing must shift. Input works out an index and
 * passes it to SetCurrentItem, which marks and scrolls but emits nothing; the input handlers then
 * emit the signals. Slots may destroy the list or its items, so weak guards are read again after
 * calls that can run them.
 */
#include "UI/Widgets/Lists/ListBox.h"

#include "UI/Core/Frame.h"
#include "UI/Native/InlineEditor.h"
#include "UI/Native/Keys.h"
#include "UI/Widgets/Scrolling/ScrollBar.h"

namespace UI
{

namespace
{

constexpr Size kDefaultSize{200, 250};
// Makes the inline editor wider than the list: a list 200 wide gets an editor of 240.
constexpr double kEditorWidthFactor = 1.2;

// Takes the item's geometry as list coordinates, just as ItemIndexAt does, so a click made at this
// point finds the item again.
Point CentreInList(const ListBoxItem& item)
{
    return item.GetGeometry().TopLeft() + Point{item.GetWidth() / 2, item.GetHeight() / 2};
}

} // namespace

ListBox::ListBox(Frame* pFrame, Window* pParent, const String& strName, const ListBoxColors& colors,
                 ScrollBar* pHorizontalBar, ScrollBar* pVerticalBar)
    : Window(pFrame, pParent, strName),
      m_itemOptions{.m_colors = colors},
      m_pScrollView(new ScrollView(pFrame, this, "Scroll View",
                                   {.m_layout = ScrollLayout::Column,
                                    .m_horizontalPolicy = ScrollPolicy::Never,
                                    .m_pHorizontalBar = pHorizontalBar,
                                    .m_pVerticalBar = pVerticalBar}))
{
    SetGeometry(Rect::FromSize(kDefaultSize));
}

// Items

void ListBox::AddItem(const String& strText, const checked_uint& index)
{
    const uint32_t uCount = GetItemCount();
    // No index, or one past the end, appends. An insertion at or before the current item moves it
    // down: with item 2 current, inserting at 2 makes it 3, while inserting at 3 leaves it at 2.
    const uint32_t uIndex = std::min(index.ValueOr(uCount), uCount);
    if (m_current.IsValid() && m_current.Value() >= uIndex)
        m_current = m_current.Value() + 1;

    // The number in the name is the item count at creation, not a position, and it can repeat
    // after a removal, so don't look items up by it.
    auto* pItem =
        new ListBoxItem(GetFrame(), m_pScrollView, String("ListBoxItem %1").Arg(uCount), strText, m_itemOptions);
    pItem->SetItemEnabled(IsEnabled());
    m_pScrollView->InsertChild(static_cast<int>(uIndex), pItem);
    Invalidate();
}

void ListBox::RemoveItem(uint32_t uIndex)
{
    // Removing the current item leaves none current; removing an earlier one shifts the index, so
    // with item 4 current, removing item 2 makes it 3. No signal tells of either.
    if (uIndex >= GetItemCount())
        return;
    if (m_current == checked_uint(uIndex))
        m_current.Invalidate();
    else if (m_current.Value() > uIndex)
        m_current = m_current.Value() - 1;
    delete GetItem(uIndex);
    Invalidate();
}

void ListBox::ClearItems()
{
    // The loop ends only because deleting an item also takes it out of the count. Going from the
    // back leaves the other positions unchanged.
    while (GetItemCount() > 0)
        delete GetItem(GetItemCount() - 1);
    ClearCurrent();
}

// An index out of range gives the same empty string as an item without text.
String ListBox::GetItemText(uint32_t uIndex) const
{
    return uIndex < GetItemCount() ? GetItem(uIndex)->GetText() : String();
}

std::vector<String> ListBox::GetItemTexts() const
{
    std::vector<String> texts;
    texts.reserve(GetItemCount());
    for (uint32_t i = 0; i < GetItemCount(); ++i)
        texts.push_back(GetItemText(i));
    return texts;
}

// With duplicate texts the lowest index wins.
checked_uint ListBox::FindItem(const String& strText) const
{
    for (uint32_t i = 0; i < GetItemCount(); ++i)
    {
        if (GetItemText(i) == strText)
            return i;
    }
    return {};
}

checked_uint ListBox::ItemIndexAt(const Point& pos) const
{
    for (uint32_t i = 0; i < GetItemCount(); ++i)
    {
        // Hidden items keep a geometry, so they are skipped lest they catch a click.
        if (GetItem(i)->IsVisible() && GetItem(i)->GetGeometry().Contains(pos))
            return i;
    }
    return {};
}

// Shared path of the setters that alter an item's look: applies the given member function, then
// repaints. Nothing happens if GetItem finds no item.
template <class Setter, class Value>
void ListBox::ChangeItem(uint32_t uIndex, Setter set, const Value& value)
{
    if (ListBoxItem* pItem = GetItem(uIndex))
    {
        (pItem->*set)(value);
        Invalidate();
    }
}

void ListBox::SetItemText(uint32_t uIndex, const String& strText)
{
    ChangeItem(uIndex, &ListBoxItem::SetText, strText);
}

void ListBox::SetItemToolTip(uint32_t uIndex, const String& strToolTip)
{
    // Bypasses ChangeItem because a tooltip alters nothing that the list paints.
    if (ListBoxItem* pItem = GetItem(uIndex))
        pItem->SetToolTipText(strToolTip);
}

void ListBox::SetItemFont(uint32_t uIndex, uint32_t uFont)
{
    ChangeItem(uIndex, &ListBoxItem::SetFont, uFont);
}

void ListBox::SetItemSelected(uint32_t uIndex, bool bSelected)
{
    ChangeItem(uIndex, &ListBoxItem::SetSelected, bSelected);
}

void ListBox::SetItemHighlighted(uint32_t uIndex, bool bHighlighted)
{
    ChangeItem(uIndex, &ListBoxItem::SetHighlighted, bHighlighted);
}

void ListBox::SetItemTextIndent(uint32_t uIndex, int indent)
{
    ChangeItem(uIndex, &ListBoxItem::SetTextIndent, indent);
}

void ListBox::SetItemSwatch(uint32_t uIndex, const checked_uint& color)
{
    ChangeItem(uIndex, &ListBoxItem::SetSwatch, color);
}

void ListBox::SetItemNumber(uint32_t uIndex, const checked_uint& number)
{
    ChangeItem(uIndex, &ListBoxItem::SetNumber, number);
}

void ListBox::SetItemColors(const ListBoxColors& colors)
{
    // Stored as well as applied, so that items added later get the same colours.
    m_itemOptions.m_colors = colors;
    for (uint32_t i = 0; i < GetItemCount(); ++i)
        GetItem(i)->SetColors(colors);
}

void ListBox::SetItemFillInset(int inset)
{
    m_itemOptions.m_fillInset = inset;
    for (uint32_t i = 0; i < GetItemCount(); ++i)
        GetItem(i)->SetFillInset(inset);
}

// The current item

void ListBox::SetCurrentItem(uint32_t uIndex, Scroll scroll)
{
    if (uIndex >= GetItemCount())
        return;

    // Set before scrolling, because ScrollToItem without an index falls back on m_current.
    m_current = uIndex;
    if (scroll == Scroll::IntoView)
        ScrollToItem();
    for (uint32_t i = 0; i < GetItemCount(); ++i)
    {
        // Overwrites any marks made through SetItemSelected. When dimming is on, the items up to
        // the current one are opaque: with five items and item 2 current, items 3 and 4 are
        // dimmed.
        GetItem(i)->SetSelected(i == uIndex);
        if (m_bDimAfterCurrent)
            GetItem(i)->SetTreeAlpha(i <= uIndex ? kOpaque : ListBoxItem::kDimmedAlpha);
    }
    Invalidate();
}

void ListBox::SetCurrentItemByText(const String& strText, Scroll scroll)
{
    // Without a match the current item stays.
    if (const checked_uint index = FindItem(strText); index.IsValid())
        SetCurrentItem(index.Value(), scroll);
    Invalidate();
}

void ListBox::ClearCurrent()
{
    m_current.Invalidate();
    Invalidate();
}

bool ListBox::IsItemSelected(uint32_t uIndex) const
{
    // Reads the item's own mark, which SetItemSelected can set without making the item current;
    // GetSelectedItems and GetSelectedIndices go by m_current alone.
    return uIndex < GetItemCount() && GetItem(uIndex)->IsSelected();
}

void ListBox::GetSelectedItems(std::vector<ListBoxItem*>& items) const
{
    // Appends at most one entry and leaves what the vector already holds.
    if (m_current.IsValid())
        items.push_back(GetItem(m_current.Value()));
}

void ListBox::GetSelectedIndices(std::vector<uint32_t>& indices) const
{
    if (m_current.IsValid())
        indices.push_back(m_current.Value());
}

ListBoxItem* ListBox::GetItemOrCurrent(const checked_uint& index) const
{
    // With neither an index nor a current item, this asks for the one past the end; callers rely
    // on getting null for that.
    return GetItem(index.ValueOr(m_current.ValueOr(GetItemCount())));
}

void ListBox::ScrollToItem(const checked_uint& index)
{
    if (const ListBoxItem* pItem = GetItemOrCurrent(index))
    {
        m_pScrollView->EnsureChildVisible(pItem);
        Invalidate();
    }
}

void ListBox::EditItem(const checked_uint& index)
{
    const WeakGuard item(GetItemOrCurrent(index));
    if (!item)
        return;
    ScrollToItem(index);

    // Timers run on while the editor is open, so the item may move or go.
    const String strBefore = item->GetText();
    String strText = strBefore;
    Native::RunInlineEditor(GetFrame(), strText,
                            {.centre = GetAbsolutePosition() + CentreInList(*item.Get()),
                             .width = static_cast<int>(GetWidth() * kEditorWidthFactor),
                             .forbiddenCharacters = m_editCharacters});
    if (!item)
        return;

    // Looked up afresh, since the item may have moved while the editor was open.
    const uint32_t uIndex = m_pScrollView->FindPane(item.Get()).Value();
    if (strText != strBefore)
        SetItemText(uIndex, strText);
    SetFocus();
    // The guard is read again because setting the text and the focus can run other code. The
    // signal carries the old text; the new one is already in the item.
    if (item && strText != strBefore)
        sigItemEdited(uIndex, strBefore);
}

void ListBox::ClickItem(uint32_t uIndex)
{
    if (uIndex >= GetItemCount())
        return;

    // An item that is out of sight lies wherever it was last seen.
    ScrollToItem(uIndex);
    // The press can emit sigUserCurrentChanged, and a slot may delete the list before the release
    // is sent.
    const WeakGuard alive(this);
    const Point centre = CentreInList(*GetItem(uIndex));
    OnMouseDown(centre, 0);
    if (alive)
        OnMouseUp(centre, 0);
}

// Options

void ListBox::SetScrollBarPolicy(ScrollPolicy policy)
{
    if (policy == GetScrollBarPolicy())
        return;
    m_pScrollView->SetVScrollPolicy(policy);
    Invalidate();
}

bool ListBox::IsScrollBarShown() const
{
    return m_pScrollView->GetVScrollBar()->IsVisible();
}

void ListBox::SetDimAfterCurrent(bool bDim)
{
    if (std::exchange(m_bDimAfterCurrent, bDim) != bDim)
        Invalidate();
}

void ListBox::SetWheelAdjust(bool bAdjust)
{
    m_bWheelAdjust = bAdjust;
    m_pScrollView->SetWheelPassThrough(bAdjust);
}

// Input

bool ListBox::OnMouseDown(const Point& pos, uint32_t)
{
    if (GetItemCount() == 0)
        return false;

    const WeakGuard alive(this);
    SetFocus();
    // If taking the focus destroyed the list, the index stays invalid and the test below stops
    // before it reads m_current.
    const checked_uint index = alive ? ItemIndexAt(pos) : checked_uint();
    if (index.IsValid() && index != m_current)
    {
        SetCurrentItem(index.Value());
        // A press on the item that is already current emits nothing.
        sigUserCurrentChanged(index);
    }
    return true;
}

bool ListBox::OnMouseUp(const Point&, uint32_t)
{
    if (GetFrame()->GetCapture() == this)
        GetFrame()->ReleaseCapture();
    Invalidate();
    return true;
}

bool ListBox::OnMouseDoubleClick(const Point& pos, uint32_t uFlags)
{
    // A double click beside the items counts as a plain press, which still takes the focus.
    const checked_uint index = ItemIndexAt(pos);
    if (!index.IsValid())
        return OnMouseDown(pos, uFlags);
    Invalidate();
    sigItemDoubleClicked(index.Value());
    return true;
}

bool ListBox::OnMouseWheel(const Point& pos, int delta, uint32_t uFlags)
{
    if (!m_bWheelAdjust || !(uFlags & Modifier::kControl) || !(uFlags & Modifier::kShift))
        return false;
    // The cast keeps fractions, so half a notch gives 0.5. With both modifiers held the event is
    // consumed even where no item lies under the pointer.
    if (const checked_uint index = ItemIndexAt(pos); index.IsValid())
        sigItemWheelAdjusted(index.Value(), static_cast<float>(delta) / kWheelNotch);
    return true;
}

// Signed distance to move, or none for keys the list doesn't handle. A page is the number of whole
// rows that fit: height 250 with rows of 20 gives 12. Home and End step by the full count and
// leave it to OnKeyDown to clamp.
checked_value<int> ListBox::GetStepForKey(uint32_t uKey) const
{
    const int page = GetHeight() / m_itemOptions.m_height;
    const int all = m_pScrollView->GetPaneCount();
    switch (uKey)
    {
    case Key::kLeft:
    case Key::kUp:
        return -1;
    case Key::kRight:
    case Key::kDown:
        return 1;
    case Key::kPageUp:
        return -page;
    case Key::kPageDown:
        return page;
    case Key::kHome:
        return -all;
    case Key::kEnd:
        return all;
    default:
        return {};
    }
}

bool ListBox::OnKeyDown(uint32_t uKey, uint32_t, bool)
{
    const checked_value<int> step = GetStepForKey(uKey);
    // The test for an empty list also protects the clamp below, whose upper bound would be -1,
    // under its lower one.
    if (GetItemCount() == 0 || !step.IsValid())
        return false;

    const checked_uint before = m_current;
    // Without a current item, any handled key goes to the first. Otherwise, with ten items and
    // item 3 current, End gives 13, clamped to 9, and Home gives -7, clamped to 0.
    const int target = before.IsValid() ? static_cast<int>(before.Value()) + step.Value() : 0;
    SetCurrentItem(static_cast<uint32_t>(std::clamp(target, 0, m_pScrollView->GetPaneCount() - 1)));
    // Down on the last item changes nothing, so no signal goes out, yet the key counts as handled.
    // The slots get a copy, which stays the same if one of them changes m_current.
    if (m_current != before)
        sigUserCurrentChanged(checked_uint{m_current});
    return true;
}

} // namespace UI
