/*
 * Implements a drop-down box whose artwork, kind of list and popup height follow from a style
 * fixed at construction. A bound parameter's value comes in through ShowValue, which selects a
 * row, and goes out through slotUserSelectedItemChanged, which turns the chosen row back into a
 * value. Both rest on item 0 standing for the parameter's lowest value. As its list opens and
 * closes, the list calls ShowExpanded and HideExpanded, which change the height of the box itself,
 * so the box's height is that of its face only while it is closed.
 */
#include "editor/Controls/Selectors/FractavoComboBox.h"

#include "DSP/Fractavo/Engine/Fractavo.h"
#include "Model/Fractavo.h"
#include "Model/GestureManager.h"
#include "UI/Core/Canvas.h"
#include "UI/Core/Frame.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Graphics/Font.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Widgets/Scrolling/ScrollView.h"
#include "UI/Widgets/Text.h"
#include "editor/Controls/ColourScheme.h"
#include "editor/Controls/Decor/FractavoScrollBar.h"
#include "editor/Controls/Decor/StretchableBitmap.h"
#include "editor/Controls/NoteName.h"
#include "editor/Controls/Selectors/FractavoBankComboBoxPopup.h"
#include "editor/Controls/Selectors/FractavoComboBoxPopup.h"
#include "editor/Controls/Selectors/FractavoGestureComboBoxPopup.h"

namespace UI
{

namespace
{

struct NineSlice
{
    StretchableBits Load(Skin skin) const
    {
        return {String("UI/png/ComboBox/%1/%2.png").Arg(SkinName(skin)).Arg(name), side, side, top, bottom};
    }

    const char* name;
    int side;
    int top;
    int bottom;
};

constexpr NineSlice kKeySelectorFace{"FractavoComboBox_Locked", 38, 17, 17};
constexpr NineSlice kWideExpandedFace{"FractavoGestureComboBox_Background_Expanded", 38, 18, 21};
constexpr int kKeyListHeight = 493;
constexpr int kBankListHeight = 400;
constexpr int kWideBoxWidth = 363;
constexpr int kWideBorderWidth = 362;
constexpr int kBorderBelowList = 23;
constexpr int kArrowZoneWidth = 20;
constexpr int kKeyTextTop = 9;
constexpr int kBankTextRight = 149;
constexpr int kKeySelectorTextRight = 165;
constexpr uint32_t kLabelSpacing = 14;
constexpr int kWidthWithoutItems = 100;
constexpr int kTextMargins = 16;
constexpr uint8_t kDisabledTreeAlpha = 120;

// Takes the style as an argument because it runs while the ComboBox base is being constructed,
// before m_style has a value.
ScrollBar* MakeScrollBar(Frame* pFrame, const char* name, Orientation orientation, FractavoComboBox::Style style)
{
    const bool bBlue = style == FractavoComboBox::Style::Generator;
    return new FractavoScrollBar(pFrame, nullptr, name, orientation,
                                 bBlue ? FractavoScrollBar::Style::Blue : FractavoScrollBar::Style::Gray);
}

} // namespace

// What depends on the style alone. Boxes of one style share the same constant entry; anything that
// varies per box, such as a stretched width or a popup height set from outside, is kept in the
// box.
struct FractavoComboBox::Look
{
    Skin skin;
    NineSlice face;
    NineSlice expandedFace;
    NineSlice border;
    Point textPosition;
    int listInset;
    int popupHeight;
};

const FractavoComboBox::Look& FractavoComboBox::LookOf(Style style)
{
    static constexpr Look kStutter{
        .skin = Skin::Stutter,
        .face = {.name = "FractavoComboBox_Background", .side = 38, .top = 17, .bottom = 17},
        .expandedFace = {.name = "FractavoComboBox_Background_Expanded", .side = 38, .top = 15, .bottom = 3},
        .border = {.name = "FractavoComboBoxPopup_Background", .side = 30, .top = 0, .bottom = 35},
        .textPosition = {24, 16},
        .listInset = 19,
        .popupHeight = 250};
    static constexpr Look kGenerator{
        .skin = Skin::Generator,
        .face = {.name = kStutter.face.name, .side = 30, .top = 9, .bottom = 9},
        .expandedFace = {.name = kStutter.expandedFace.name, .side = 30, .top = 13, .bottom = 3},
        .border = {.name = kStutter.border.name, .side = 25, .top = 0, .bottom = 35},
        .textPosition = {24, 10},
        .listInset = 15,
        .popupHeight = 224};
    // Key and Bank boxes are stutter boxes with another expanded face and height, so a change to
    // the face, border, text position or inset of kStutter reaches them as well.
    constexpr auto withWideList = [](int popupHeight) {
        Look look = kStutter;
        look.expandedFace = kWideExpandedFace;
        look.popupHeight = popupHeight;
        return look;
    };
    // Indexed by Style, so the entries must keep the order of its enumerators: Style::Bank is 3
    // and finds the look with height 400. Static storage keeps the reference held in m_look valid
    // for the life of every box.
    static constexpr Look kLooks[] = {kStutter, kGenerator, withWideList(kKeyListHeight),
                                      withWideList(kBankListHeight)};
    return kLooks[static_cast<size_t>(style)];
}

// Members are initialised in the order of their declaration, and m_look has to stay ahead of the
// images, the arrow width, the border and the popup height, which all read it.
FractavoComboBox::FractavoComboBox(Frame* pFrame, Window* pParent, const String& strName, const String& strLabel,
                                   Style style, Model::Fractavo* pModel, const ParamBinding& binding,
                                   std::span<const char* const> items)
    : ComboBox(pFrame, pParent, strName, strLabel,
               MakeScrollBar(pFrame, "ComboBox Horizontal ScrollBar", Orientation::Horizontal, style),
               MakeScrollBar(pFrame, "ComboBox Vertical ScrollBar", Orientation::Vertical, style), kBlack),
      FractavoParamControl(pModel, binding),
      m_style(style),
      m_look(LookOf(style)),
      m_background(m_look.face.Load(m_look.skin)),
      m_expandedBackground(m_look.expandedFace.Load(m_look.skin)),
      m_keySelectorBackground(kKeySelectorFace.Load(Skin::Stutter)),
      m_arrowWidth(
          DIBits::SizeOf(PNG::LoadResourceBitmap(
                             String("UI/png/ComboBox/%1/FractavoComboBox_Button_Arrow.png").Arg(SkinName(m_look.skin))))
              .m_xWidth),
      m_pPopupBorder(new StretchableBitmap(pFrame, this, "Popup Border",
                                           std::make_shared<StretchableBits>(m_look.border.Load(m_look.skin)))),
      m_popupHeight(m_look.popupHeight)
{
    m_pPopupBorder->Hide();
    m_pPopupBorder->SetDesignRole(DesignRole::Internal);

    SetPopupPlacedAsAsked(true);
    // The list receives this box while its constructor is still running, so it may rely only on
    // what is set up by now. The bank list already fetches the model here, which the
    // FractavoParamControl base holds.
    m_pList = CreateList();
    SetPopup(m_pList);

    if (Text* pLabel = GetLabel())
    {
        pLabel->Hide();
        pLabel->SetColor(kWhite);
        SetLabelSpacing(kLabelSpacing);
    }
    // A wide-list box takes a fixed width that has room for its list instead of the width of its
    // artwork.
    Resize(*this, {HasWideList() ? kWideBoxWidth : m_expandedBackground.GetWidth(), m_background.GetHeight()});

    for (const char* item : items)
        AddItem(item);
    Connect(this, "2sigUserSelectedItemChanged()", this, "1slotUserSelectedItemChanged()");
}

RowPopup* FractavoComboBox::CreateList()
{
    if (m_style == Style::Key)
        return new FractavoGestureComboBoxPopup(GetPopupHostWindow(), this);
    if (m_style == Style::Bank)
        return new FractavoBankComboBoxPopup(GetPopupHostWindow(), this);
    return new FractavoComboBoxPopup(GetPopupHostWindow(), this, m_look.skin);
}

// The parameter

void FractavoComboBox::AddValueNames()
{
    constexpr uint32_t kNameCapacity = 1024;

    const GestureParamAddress address = GetBinding().Value();
    const DSP::ElementMetadata* pMetadata =
        GetModel()->GetTopElement()->GetEngine().GetElement(address.elementType, address.element)->GetMetadata();
    const auto [lowest, highest] = Gestures().GetUIntParamRange(address.elementType, address.element, address.param);
    // The order gives each item its meaning: a range of 2 to 5 yields rows 0 to 3. Items that were
    // in the box before would shift every name away from its value.
    for (uint32_t uValue = lowest; uValue <= highest; ++uValue)
    {
        // Cleared for each value, so no text can carry over from the previous name.
        char name[kNameCapacity] = {};
        pMetadata->GetUIntParamValueName(address.param, uValue, kNameCapacity, name);
        AddItem(name);
    }
}

uint32_t FractavoComboBox::GetLowestValue() const
{
    const GestureParamAddress& address = GetBinding().Value();
    return Gestures().GetUIntParamRange(address.elementType, address.element, address.param).min;
}

void FractavoComboBox::ShowValue(float fValue)
{
    // With a lowest value of 2, the value 5 selects row 3. A value below the range, or past the
    // last item, leaves the selection as it was; the check also keeps a negative number from being
    // cast to unsigned. A fraction is cut off.
    const float fIndex = fValue - static_cast<float>(GetLowestValue());
    if (fIndex >= 0.0f && fIndex < static_cast<float>(GetItemCount()))
        SetSelectedItem(static_cast<uint32_t>(fIndex));
}

void FractavoComboBox::slotUserSelectedItemChanged()
{
    if (!IsBound())
        return;

    // The inverse of ShowValue: row 3 with a lowest value of 2 writes 5. The signal comes after
    // the write, so its receivers find the new value in place.
    SetValue(static_cast<float>(GetLowestValue() + GetSelectedItem().Value()));
    sigUserEnumParamChanged();
}

// The list

int FractavoComboBox::GetPopupHeight() const
{
    return m_style == Style::Stutter ? m_popupHeight : m_look.popupHeight;
}

int FractavoComboBox::GetListInset() const
{
    return m_look.listInset;
}

void FractavoComboBox::ShowExpanded()
{
    m_bExpanded = true;
    // The frame fits a short list and stops growing at the popup height. In a stutter box at its
    // default of 250, ten items need 10 * 17 + 6 = 176, so the frame is 199 high; twenty need 346,
    // so it is 250 + 23 = 273.
    const int borderHeight = std::min(m_pList->GetListSize().m_yHeight, GetPopupHeight()) + kBorderBelowList;
    m_pPopupBorder->SetGeometry(0, m_background.GetHeight(), HasWideList() ? kWideBorderWidth : GetWidth(),
                                borderHeight);
    m_pPopupBorder->Show();
    // The border is a child that lies below the face, so the box has to grow by the border's
    // height to contain it.
    Resize(*this, {GetWidth(), m_background.GetHeight() + borderHeight});
    Invalidate();
}

void FractavoComboBox::HideExpanded()
{
    m_bExpanded = false;
    m_pPopupBorder->Hide();
    Resize(*this, {GetWidth(), m_background.GetHeight()});
    Invalidate();
}

void FractavoComboBox::ScrollPopupToItem(const checked_uint& row)
{
    // Row 10 scrolls to 170, which puts it at the top as far as the view allows; without a row the
    // list goes back to its start.
    GetPopupScrollView()->SetScrollPosition({0, row.IsValid() ? static_cast<int>(row.Value()) * GetItemHeight() : 0});
}

// The look

void FractavoComboBox::SetKeySelectorStyle(bool bOn)
{
    if (std::exchange(m_bKeySelectorStyle, bOn) != bOn)
        Invalidate();
}

int FractavoComboBox::GetPreferredWidth() const
{
    if (GetItemCount() == 0)
        return kWidthWithoutItems;

    int widest = 0;
    for (uint32_t i = 0; i < GetItemCount(); ++i)
        widest = std::max(widest, GetCanvas()->GetFont()->GetTextWidth(GetItemText(i)));
    // For a stutter box whose widest item takes 60 pixels, with an arrow 20 wide, this is 2 * 19 +
    // 60 + 20 + 16 = 134.
    return 2 * GetListInset() + widest + m_arrowWidth + kTextMargins;
}

String FractavoComboBox::GetShownText() const
{
    if (m_style != Style::Key)
        return IsEnabled() || !IsBlankWhenDisabled() ? GetCurrentText() : String();

    const checked_uint& row = GetSelectedItem();
    // A selected row may be a rule between octaves, which has no note; the box then shows nothing,
    // as it does without a selection. Row 72 is note 60 and reads "C3/60: " followed by the
    // gesture's name.
    const checked_uint note = row.IsValid() ? FractavoGestureComboBoxPopup::EntryAt(row.Value()) : checked_uint();
    if (!note.IsValid())
        return "";
    return String("%1/%2: %3")
        .Arg(NoteName(note.Value()))
        .Arg(note.Value())
        .Arg(Gestures().GetGestureName(note.Value()));
}

Rect FractavoComboBox::GetTextArea() const
{
    Rect area = GetBounds();
    // The key selector style is tested first, since its face replaces that of whatever style the
    // box has.
    if (m_bKeySelectorStyle)
        area.m_right = kKeySelectorTextRight;
    else if (m_style == Style::Bank)
        area.m_right = kBankTextRight;
    else
        area.m_right -= kArrowZoneWidth;
    return m_style == Style::Key && !m_bKeySelectorStyle ? area.Offset({0, kKeyTextTop}) : area;
}

void FractavoComboBox::Paint(DrawContext& dc)
{
    const StretchableBits& face = m_bExpanded ? m_expandedBackground : m_background;
    // The key selector face also wins over the expanded one.
    DIBits::DrawAt((m_bKeySelectorStyle ? m_keySelectorBackground : face).GetBits(), dc, {}, GetPaintAlpha());
    PaintText(dc);
    Window::Paint(dc);
}

void FractavoComboBox::PaintText(DrawContext& dc) const
{
    const Font* pFont = GetCanvas()->GetFont(ProductFont::Small);
    if (!pFont)
        return;

    // Clip rectangles are in the coordinates of the drawing target, so the text area is moved by
    // the origin first. The old clip must be put back, or what Window::Paint draws next would be
    // cut to the text area.
    const Rect clip = dc.GetClipRect();
    dc.SetClipRect(Rect::Intersect(clip, GetTextArea().Offset(dc.GetOrigin())));
    dc.DrawText(*pFont, m_look.textPosition, GetShownText(), kWhite, GetPaintAlpha());
    dc.SetClipRect(clip);
}

void FractavoComboBox::OnEnabledChanged(bool /*bEnabled*/)
{
    DimUnlessEnabled(*this, kDisabledTreeAlpha);
    Invalidate();
}

void FractavoComboBox::OnGeometryChanged()
{
    // The face of a wide-list box keeps its own width; stretching it to the box would also widen
    // the area that OnMouseDown accepts.
    if (HasWideList())
        return;

    m_background.SetWidth(GetWidth());
    m_expandedBackground.SetWidth(GetWidth());
}

// The mouse

bool FractavoComboBox::OnMouseDown(const Point& pos, uint32_t uFlags)
{
    // An empty box swallows the press, as there is nothing to open. Bank is exempt because its
    // list is a browser that does not depend on the box's items.
    if (m_bKeySelectorStyle || (GetItemCount() == 0 && m_style != Style::Bank))
        return true;

    // These are as wide as their lists, and mostly transparent while closed.
    const Rect face = Rect::FromXYWH(0, 0, m_background.GetWidth() - kArrowZoneWidth, m_background.GetHeight());
    if (HasWideList() && !face.Contains(pos))
        return false;

    // The capture brings the release to this box even when the mouse has moved onto the list, and
    // tells OnMouseUp that the press began here.
    GetFrame()->SetCapture(this);
    return ComboBox::OnMouseDown(pos, uFlags);
}

bool FractavoComboBox::OnMouseUp(const Point& pos, uint32_t uFlags)
{
    if (m_bKeySelectorStyle || GetFrame()->GetCapture() != this)
        return m_bKeySelectorStyle;

    GetFrame()->ReleaseCapture();
    Invalidate();

    if (IsPopupOpen())
    {
        // Lets the user press on the box, drag to a row and let go to choose it. A release that
        // hits no row goes on to the base class.
        const Point inList = MapToPopup(pos);
        if (IsOverPopup(inList) && m_pList->ChooseItemAtPoint(inList))
            return true;
    }
    return ComboBox::OnMouseUp(pos, uFlags);
}

bool FractavoComboBox::OnMouseDoubleClick(const Point& /*pos*/, uint32_t /*uFlags*/)
{
    if (!m_bKeySelectorStyle)
        sigDoubleClicked();
    return true;
}

} // namespace UI
