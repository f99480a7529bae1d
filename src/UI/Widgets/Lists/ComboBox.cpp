/*
 * Holds a list of texts with optional values and an optional current index, and shows it in a
 * popup with a host window of its own. ShowPopup sizes the list, places the window and opens it;
 * the list reports a choice by signal. User choices go through UserSelectItem, which emits
 * signals, while SetSelectedItem just changes the state and repaints. During a mouse press the box
 * holds the capture and maps moves and the release into the popup. A text that matches no item is
 * kept as a placeholder and shown while no item is current.
 */
#include "UI/Widgets/Lists/ComboBox.h"

#include "UI/Core/Frame.h"
#include "UI/Core/ProductHooks.h"
#include "UI/Native/HostWindow.h"
#include "UI/Native/InlineEditor.h"
#include "UI/Native/Keys.h"
#include "UI/Native/PlatformSupportFactory.h"
#include "UI/Widgets/Lists/ComboBoxPopup.h"
#include "UI/Widgets/Scrolling/ScrollBar.h"
#include "UI/Widgets/Scrolling/ScrollView.h"
#include "UI/Widgets/Text.h"

namespace UI
{

namespace
{

constexpr Size kDefaultSize{100, 20};
constexpr Size kUnopenedPopupSize{30, 30};
/// How far a press must travel before its release chooses an item.
constexpr float kDragDistance = 3.0f;

checked_float ReadNumber(const String& strText)
{
    bool bOk = false;
    const float fNumber = strText.ToFloat(&bOk);
    // Text that is no number gives an empty result, which callers can tell from a real 0.
    return bOk ? checked_float(fNumber) : checked_float();
}

template <class Items, class Predicate>
checked_uint FindIndex(const Items& items, Predicate matches)
{
    // The first match wins, so duplicates further down are not reached.
    const auto found = std::ranges::find_if(items, matches);
    return found != items.end() ? checked_uint(static_cast<uint>(found - items.begin())) : checked_uint();
}

} // namespace

ComboBox::ComboBox(Frame* pFrame, Window* pParent, const String& strName, const String& strLabel,
                   ScrollBar* pHorizontalBar, ScrollBar* pVerticalBar, const checked_uint& frameColor)
    : Window(pFrame, pParent, strName),
      m_pPopupHostWindow(Native::PlatformSupportFactory::CreateHostWindow(GetCanvas(), "ComboBox Popup Host Window")),
      m_pPopupScrollView(new ScrollView(m_pPopupHostWindow->GetFrame(), nullptr, "Popup Scroll View",
                                        {.m_horizontalPolicy = ScrollPolicy::Never,
                                         .m_pHorizontalBar = pHorizontalBar,
                                         .m_pVerticalBar = pVerticalBar,
                                         .m_frameColor = frameColor}))
{
    if (!strLabel.IsEmpty())
        SetLabelText(strLabel);
    m_pPopupScrollView->SetGeometry(Rect::FromSize(kUnopenedPopupSize));
    SetPopup(CreateProductComboPopupList(m_pPopupHostWindow.get(), this));
    SetGeometry(Rect::FromSize(kDefaultSize));
    Connect(this, "2sigAltClicked()", this, "1slotUserReset()");
}

ComboBox::~ComboBox()
{
    // An open list would hear its window lose the focus, and call a box whose subclass is gone.
    if (m_pPopup)
        m_pPopup->m_bOpen = false;
    // Destroyed here, while the box's other members still exist, and not later among them.
    m_pPopupHostWindow.reset();
}

// Items

void ComboBox::AddItem(const String& strText, const checked_float& value)
{
    m_items.push_back({strText, value});
}

void ComboBox::InsertItem(uint32_t uIndex, const String& strText, const checked_float& value)
{
    // An index equal to the count appends; a larger one is ignored.
    if (uIndex > GetItemCount())
        return;
    m_items.insert(m_items.begin() + uIndex, {strText, value});
    // Keeps the same item current: with item 2 current, an insertion at 2 or before makes it 3.
    if (m_currentItem.IsValid() && m_currentItem.Value() >= uIndex)
        m_currentItem = m_currentItem.Value() + 1;
}

void ComboBox::SetItem(uint32_t uIndex, const String& strText, const checked_float& value)
{
    if (uIndex >= GetItemCount())
        return;
    m_items[uIndex] = {strText, value};
    // The box shows just the current item, so a change to another one needs no repaint.
    if (m_currentItem == checked_uint(uIndex))
        Invalidate();
}

void ComboBox::RemoveItem(uint32_t uIndex)
{
    if (uIndex >= GetItemCount())
        return;
    m_items.erase(m_items.begin() + uIndex);
    if (m_currentItem == checked_uint(uIndex))
    {
        // Removing the current item leaves none chosen; no neighbour takes its place.
        m_currentItem.Invalidate();
        Invalidate();
    }
    else if (m_currentItem.Value() > uIndex)
    {
        m_currentItem = m_currentItem.Value() - 1;
    }
}

void ComboBox::SetItems(const std::vector<String>& texts)
{
    m_items.clear();
    for (const String& strText : texts)
        AddItem(strText);
    // The old index means nothing in the new list, so the choice is dropped even if the same text
    // is in it again. No signal is emitted.
    m_currentItem.Invalidate();
    Invalidate();
}

void ComboBox::ClearItems()
{
    SetItems({});
    m_strPlaceholder = String();
}

String ComboBox::GetItemText(uint32_t uIndex) const
{
    return uIndex < GetItemCount() ? m_items[uIndex].strText : String();
}

// The current item

void ComboBox::SetSelectedItem(const checked_uint& index)
{
    // An empty index is accepted and clears the choice, whereas one past the end is ignored.
    if (index == m_currentItem || (index.IsValid() && index.Value() >= GetItemCount()))
        return;
    m_currentItem = index;
    Invalidate();
}

void ComboBox::UserSelectItem(uint32_t uIndex)
{
    // Receivers of any of the three signals may delete the box, so the guard is tested before each
    // further step. The signals are sent even if the item was already current.
    const WeakGuard alive(this);
    SetSelectedItem(uIndex);
    m_bUserChangeRunning = true;
    sigUserSelectedItemChanged();
    if (alive)
        sigUserItemSelected(uIndex);
    if (alive)
        sigUserFloatValueChanged();
    if (alive)
        m_bUserChangeRunning = false;
}

void ComboBox::slotUserReset()
{
    // The range is checked at the time of use, because the list may have shrunk since the reset
    // item was set.
    if (m_resetItem.IsValid() && m_resetItem != m_currentItem && m_resetItem.Value() < GetItemCount())
        UserSelectItem(m_resetItem.Value());
}

bool ComboBox::SelectItemByText(const String& strText)
{
    const checked_uint index = FindIndex(m_items, [&](const Item& item) {
        // A match anywhere in the item counts, whatever the case: "ms" finds "10 MS". The first
        // such item is chosen as if by the user, signals included.
        return item.strText.Find(strText.GetCString(), 0, String::Case::Insensitive).IsValid();
    });
    if (index.IsValid())
        UserSelectItem(index.Value());
    return index.IsValid();
}

checked_uint ComboBox::GetItemAfterKey(uint32_t uKey, const checked_uint& from) const
{
    const uint32_t uCount = GetItemCount();
    if (uCount == 0)
        return {};
    if (!from.IsValid())
        return 0;

    const bool bForward = uKey == Key::kRight || uKey == Key::kDown;
    // Steps wrap round. With 5 items, going back from 0 gives (0 + 4) % 5 = 4, and going on from 4
    // gives 0. Adding uCount - 1 avoids going below zero in unsigned arithmetic.
    const checked_uint next = (from.Value() + (bForward ? 1 : uCount - 1)) % uCount;
    // In a list of one item the step leads back to the start; the empty result keeps the caller
    // from announcing a change.
    return next != from ? next : checked_uint();
}

String ComboBox::GetCurrentText() const
{
    return m_currentItem.IsValid() ? GetItemText(m_currentItem.Value()) : m_strPlaceholder;
}

void ComboBox::SetPlaceholderText(const String& strText)
{
    // The text is stored in either case, but it is visible only while no item is current.
    if (std::exchange(m_strPlaceholder, strText) != strText && !m_currentItem.IsValid())
        Invalidate();
}

checked_float ComboBox::GetFloatValue() const
{
    // A value stored with the item takes precedence; otherwise the shown text is read as a number,
    // be it the item's or the placeholder's.
    if (m_currentItem.IsValid() && m_items[m_currentItem.Value()].value.IsValid())
        return m_items[m_currentItem.Value()].value;
    return ReadNumber(GetCurrentText());
}

checked_uint ComboBox::FindValue(float fValue) const
{
    const checked_float value = fValue;
    // The comparison is exact, with no tolerance. An item with text "1" and value 2 is found by
    // either number.
    return FindIndex(m_items,
                     [&](const Item& item) { return item.value == value || ReadNumber(item.strText) == value; });
}

void ComboBox::SelectOrShowAsPlaceholder(const checked_uint& index, const String& strText)
{
    // If an item was current, the placeholder changes without a repaint, and clearing the choice
    // below then brings one. If none was, the placeholder's own change does.
    if (!index.IsValid())
        SetPlaceholderText(strText);
    SetSelectedItem(index);
}

void ComboBox::SetFloatValue(float fValue)
{
    SelectOrShowAsPlaceholder(FindValue(fValue), String::Number(fValue, static_cast<int>(m_uValuePrecision)));
}

void ComboBox::SetValueText(const String& strText)
{
    // Text that is no number is ignored and leaves the choice as it was.
    if (const checked_float number = ReadNumber(strText); number.IsValid())
        SelectOrShowAsPlaceholder(FindValue(number.Value()), strText);
}

void ComboBox::SetBlankWhenDisabled(bool bBlank)
{
    if (std::exchange(m_bBlankWhenDisabled, bBlank) != bBlank && !IsEnabled())
        Invalidate();
}

// The label

void ComboBox::SetLabelText(const String& strLabel)
{
    if (!m_pLabel)
    {
        // The label is created on first use as a child of the box's parent. That is why OnShow,
        // OnHide and OnGeometryChanged have to carry it along.
        m_pLabel = new Text(GetFrame(), GetParent(), String("%1 Label Text").Arg(GetName()), "",
                            {.m_role = DesignRole::Internal});
        m_pLabel->SetToolTipSource(this);
    }
    m_pLabel->SetText(strLabel);
    OnGeometryChanged();
}

String ComboBox::GetLabelText() const
{
    return m_pLabel ? m_pLabel->GetText() : String();
}

uint32_t ComboBox::GetLabelWidth() const
{
    return m_pLabel ? static_cast<uint32_t>(m_pLabel->GetWidth()) : 0;
}

void ComboBox::SetLabelSpacing(uint32_t uSpacing)
{
    m_uLabelSpacing = uSpacing;
    OnGeometryChanged();
}

Text* ComboBox::GetLabel() const
{
    return m_pLabel.Get();
}

void ComboBox::OnShow()
{
    if (m_pLabel)
        m_pLabel->Show();
}

void ComboBox::OnHide()
{
    if (m_pLabel)
        m_pLabel->Hide();
}

void ComboBox::OnGeometryChanged()
{
    if (!m_pLabel)
        return;
    const auto [width, height] = m_pLabel->GetSize();
    // The label ends the given spacing left of the box: with the box at x = 150, a spacing of 5
    // and a width of 40 it starts at 105. It is centred on the box's height.
    m_pLabel->SetGeometry(GetX() - static_cast<int>(m_uLabelSpacing) - width, GetY() + (GetHeight() + 1 - height) / 2,
                          width, height);
}

// The popup

void ComboBox::SetPopup(ComboBoxPopup* pPopup)
{
    if (!pPopup || pPopup == m_pPopup.Get())
        return;
    // Closed before it is deleted, so that closing runs on a live object.
    if (m_pPopup)
        m_pPopup->ClosePopup();
    delete m_pPopup.Get();

    m_pPopup = pPopup;
    pPopup->SetParent(m_pPopupScrollView);
    m_pPopupScrollView->InsertPane(m_pPopupScrollView->GetPaneCount(), pPopup, {});
    m_pPopupHostWindow->GetFrame()->SetPaintingEnabled(true);
    Connect(pPopup, "2sigSelectComboBoxItem(uint)", this, "1slotSelectItem(uint)");
    // Either signal closes the list, since the user may turn to another window or just move the
    // focus.
    Connect(m_pPopupHostWindow.get(), "2sigDeactivated()", pPopup, "1slotCloseHostWindow()");
    Connect(m_pPopupHostWindow.get(), "2sigLostFocus()", pPopup, "1slotCloseHostWindow()");
}

ComboBoxPopup* ComboBox::GetPopup() const
{
    return m_pPopup.Get();
}

bool ComboBox::IsPopupOpen() const
{
    return m_pPopup && m_pPopup->IsOpen();
}

checked_uint ComboBox::GetPopupScrollBarWidth() const
{
    const ScrollBar* pBar = m_pPopupScrollView->GetVScrollBar();
    return pBar->IsVisible() ? checked_uint(static_cast<uint>(pBar->GetWidth())) : checked_uint();
}

void ComboBox::OpenPopup()
{
    // Opens the list as the key does, so the mouse is not captured and no drag is tracked.
    if (!IsPopupOpen())
        OnKeyDown(Key::kKeypadEnter, 0, false);
}

void ComboBox::ShowPopup(const Point& pos, bool bByMouse)
{
    if (m_items.empty() || !m_pPopup)
        return;

    const Size listSize = m_pPopup->GetListSize();
    // The list keeps its full height and only the view is limited: a list 400 high with a limit of
    // 200 scrolls inside a view of 200.
    const Size viewSize{listSize.m_xWidth, std::min(listSize.m_yHeight, GetMaxPopupHeight())};
    m_pPopup->SetSize(listSize.m_xWidth, listSize.m_yHeight);
    m_pPopupScrollView->SetSize(viewSize.m_xWidth, viewSize.m_yHeight);
    m_pPopupScrollView->SetContentSize(listSize.m_xWidth, listSize.m_yHeight);
    m_pPopupScrollView->UpdateLayout();
    m_pPopup->SetCurrentItem(m_currentItem);

    ShowPopupHostWindow(PlacePopup(viewSize));
    // Without a native view there is nothing to show, so the list is not marked open and no
    // capture is taken.
    if (!m_pPopupHostWindow->HasNativeView())
        return;

    m_pPopup->m_bOpen = true;
    m_pPopupHostWindow->GetFrame()->ActivateHostWindow();
    m_pPopupHostWindow->GetFrame()->SetFocus(m_pPopup.Get());
    m_pPopup->OnPopupOpened();
    m_pPopupHostWindow->BringToFront(true, Native::HostWindow::Activate::Yes);
    ClosePopupWithOwnWindow();

    // Only an opening by mouse records a press point; without one OnMouseMove ignores the pointer.
    m_pressPoint = bByMouse ? checked_value(pos) : checked_value<Point>();
    m_bDragChoiceArmed = false;
    Invalidate();
    if (bByMouse)
        GetFrame()->SetCapture(this);
}

Rect ComboBox::PlacePopup(const Size& size) const
{
    Rect rect = Rect::FromPointAndSize(MapToScreen(m_pPopup->GetListOffset()), size);
    if (m_bPopupPlacedAsAsked)
        return rect;
    // A list that would pass the bottom of the screen moves above the box. With a box 20 high, a
    // list 200 high just below it at y = 1000 goes to 780 and ends where the box begins.
    if (rect.m_bottom > Native::GetScreenBoundsForRect(rect).m_bottom)
        rect = rect.Offset({0, -GetHeight() - rect.Height()});
    return Native::FitRectToScreens(rect);
}

void ComboBox::ShowPopupHostWindow(const Rect& rect)
{
    // A close that is still on its way would take the reopened list with it.
    if (m_pPopupHostWindow->IsClosing())
        m_pPopupHostWindow->Close();
    if (m_pPopupHostWindow->HasNativeView())
    {
        // An existing native window is reused and merely moved, so the creation options below do
        // not apply to it.
        m_pPopupHostWindow->SetWindowRect(rect.m_left, rect.m_top, rect.Width(), rect.Height());
        return;
    }

    m_pPopupHostWindow->Create({.ownerView = GetFrame()->GetNativeView(),
                                .strTitle = String("%1 Popup").Arg(GetName()),
                                .rect = rect,
                                .bShow = true,
                                .style = kPopupWindowStyle,
                                .bFitToScreens = !m_bPopupPlacedAsAsked});
    if (m_pPopupHostWindow->HasNativeView())
        Native::PlatformSupportFactory::MakePopupWindow(m_pPopupHostWindow.get());
}

void ComboBox::ClosePopupWithOwnWindow()
{
    Native::HostWindow* pOwnWindow = GetFrame()->GetHostWindow();
    if (!pOwnWindow)
        return;
    // Disconnecting first keeps repeated openings from piling up connections to the same slot.
    Disconnect(pOwnWindow, "2sigPreDestroy()", m_pPopup.Get(), "1slotCloseHostWindow()");
    Connect(pOwnWindow, "2sigPreDestroy()", m_pPopup.Get(), "1slotCloseHostWindow()");
}

Point ComboBox::MapToScreen(const Point& pos) const
{
    return pos + GetAbsolutePosition() + GetFrame()->GetScreenOrigin();
}

Point ComboBox::MapToPopup(const Point& pos) const
{
    // The box and its list live in different frames, so the way leads through screen coordinates.
    // With the box at (100, 50) and its frame at (200, 200), (5, 30) is (305, 280) on screen; for
    // a popup frame at (300, 270) with the list at its origin that is (5, 10).
    const Point inFrame = MapToScreen(pos) - m_pPopupHostWindow->GetFrame()->GetScreenOrigin();
    return m_pPopup ? inFrame - m_pPopup->GetAbsolutePosition() : inFrame;
}

bool ComboBox::IsOverPopup(const Point& pos) const
{
    return IsPopupOpen() && m_pPopupHostWindow->GetWindowRect().Contains(MapToScreen(pos));
}

// Inline editing

void ComboBox::SetInlineEditable(bool bEditable)
{
    if (bEditable == IsInlineEditable())
        return;
    if (bEditable)
    {
        // The repeating timer lets OnTimer follow the pointer and switch the cursor over the
        // editable part.
        m_editCursorTimer = GetFrame()->SetTimer(this, 0, TimerMode::Repeating);
        return;
    }
    // The member is emptied as the timer is killed, so a late tick no longer matches in OnTimer.
    GetFrame()->KillTimer(std::exchange(m_editCursorTimer, {}).Value());
    ResetCursor();
}

bool ComboBox::EditText(String& strResult, const checked_value<String>& initial)
{
    const Rect rect = IsInlineEditable() && GetEditRect().HasArea() ? GetEditRect() : GetBounds();
    const Point centre = GetAbsolutePosition() + rect.TopLeft() + Point{rect.Width() / 2, rect.Height() / 2};

    const WeakGuard alive(this);
    // Without a given text the editor starts from the current item, or empty if there is none; the
    // placeholder is not offered.
    String strText = initial.ValueOr(m_currentItem.IsValid() ? GetCurrentText() : String());
    // The box may be gone when the editor returns, so no member is touched before the guard is
    // tested. On failure strResult stays as it was.
    if (!Native::RunInlineEditor(GetFrame(), strText, {.centre = centre, .width = rect.Width()}) || !alive)
        return false;
    strResult = strText;
    sigRenamed(strText);
    return true;
}

void ComboBox::EditCurrentText()
{
    const WeakGuard alive(this);
    String strText;
    // EditText has already emitted sigRenamed, whose receivers may delete the box. The text then
    // selects the item equal to it or becomes the placeholder, without the signals of
    // UserSelectItem.
    if (EditText(strText, GetCurrentText()) && alive)
        SelectOrShowAsPlaceholder(FindIndex(m_items, [&](const Item& item) { return item.strText == strText; }),
                                  strText);
}

void ComboBox::OnTimer(uint32_t uTimerId)
{
    if (m_editCursorTimer != checked_uint(uTimerId))
        return;
    if (GetFrame()->HasNativeView() && GetEditRect().Contains(GetFrame()->GetMousePosition() - GetAbsolutePosition()))
        SetCursor(Cursor(Cursor::CursorType::IBeam));
    else
        ResetCursor();
}

// Input

bool ComboBox::OnMouseDown(const Point& pos, uint32_t)
{
    // The press that took the focus from the popup has closed it already, and must not open it again.
    const bool bDismisses = !IsInlineEditable() && (IsPopupOpen() || m_pPopupHostWindow->IsClosing());
    // Alt is tested first, so a reset works anywhere on the box. In an editable box bDismisses is
    // false, and a press outside the edit rectangle goes to ShowPopup.
    if (IsAltDown())
        sigAltClicked();
    else if (IsInlineEditable() && GetEditRect().Contains(pos))
        EditCurrentText();
    else if (!bDismisses)
        ShowPopup(pos, true);
    else if (m_pPopup)
        m_pPopup->ClosePopup();
    return true;
}

bool ComboBox::OnMouseMove(const Point& pos, uint32_t uFlags)
{
    if (GetFrame()->GetCapture() != this || !IsPopupOpen() || !m_pressPoint.IsValid())
        return false;
    if (!IsOverPopup(pos))
        return true;

    const Point inList = MapToPopup(pos);
    // The distance keeps the click that opened the list from also choosing an item. From (10, 10),
    // moving to (12, 12) is about 2.8 and not enough, while (13, 10) is exactly 3 and arms the
    // choice until the release.
    if (m_pPopup->GetBounds().Contains(inList) && Point::Distance(pos, m_pressPoint.Value()) >= kDragDistance)
        m_bDragChoiceArmed = true;
    return m_pPopup->OnMouseMove(inList, uFlags);
}

bool ComboBox::OnMouseUp(const Point& pos, uint32_t)
{
    if (GetFrame()->GetCapture() != this)
        return false;

    GetFrame()->ReleaseCapture();
    m_pressPoint.Invalidate();
    Invalidate();
    // A release after a plain click ends here and leaves the list open for a second click. The
    // flag is cleared in any case.
    if (!std::exchange(m_bDragChoiceArmed, false) || !IsPopupOpen())
        return true;

    // A long list goes on beyond its window, where the user sees no item to choose.
    if (IsOverPopup(pos))
        m_pPopup->ChooseItemAt(MapToPopup(pos));
    else
        m_pPopup->ClosePopup();
    return true;
}

bool ComboBox::OnKeyDown(uint32_t uKey, uint32_t, bool)
{
    switch (uKey)
    {
    case Key::kKeypadEnter:
        ShowPopup(GetFrame()->GetMousePosition() - GetAbsolutePosition(), false);
        return true;
    case Key::kLeft:
    case Key::kUp:
    case Key::kRight:
    case Key::kDown:
        // Arrow keys change the item directly, without opening the list. They count as handled
        // even if there is no other item to go to.
        if (const checked_uint next = GetItemAfterKey(uKey, m_currentItem); next.IsValid())
            UserSelectItem(next.Value());
        return true;
    default:
        return false;
    }
}

} // namespace UI
