#pragma once

#include "UI/Graphics/StretchableBits.h"
#include "UI/Widgets/Lists/ComboBox.h"
#include "editor/Controls/Binding/FractavoParamControl.h"
#include "editor/Controls/Skin.h"

#include <span>

namespace UI
{

class RowPopup;
class StretchableBitmap;

/// The product's drop-down selector, for one choice parameter or for none. Its items stand for the parameter's values
/// from the lowest up. While its list is open it grows downwards by a frame, over which the list's window lies.
/// The label is never shown, since captions are part of the artwork; it is the box's accessible title.
class FractavoComboBox : public ComboBox, public FractavoParamControl
{
    OBJECT(UI::FractavoComboBox, ComboBox);

public:
    enum class Style
    {
        Stutter,
        Generator,
        Key, ///< Lists the gestures of all notes. Needs a model.
        Bank ///< Opens a browser of the presets. Needs a model.
    };

    FractavoComboBox(Frame* pFrame, Window* pParent, const String& strName, const String& strLabel, Style style,
                     Model::Fractavo* pModel = nullptr, const ParamBinding& binding = {},
                     std::span<const char* const> items = {});

    SIGNAL(sigDoubleClicked);
    /// The user's choice has been written to the model.
    SIGNAL(sigUserEnumParamChanged);
    SIGNAL(sigPostUndoEvent, const String& strDescription);
    SIGNAL(sigReceivedFocus);
    SLOT(slotPostUndoEvent) {}
    SLOT(slotUserSelectedItemChanged);

    /// Adds the names that the bound parameter's element gives its values.
    void AddValueNames();

    /// Makes the box a plain display that ignores the mouse. Keys still work.
    void SetKeySelectorStyle(bool bOn);
    /// Only for Style::Stutter; the others have heights of their own.
    void SetPopupHeight(int height) { m_popupHeight = height; }
    int GetPopupHeight() const;
    void SetScrollToCurrentOnOpen(bool bScroll) { m_bScrollToCurrentOnOpen = bScroll; }
    bool IsScrollToCurrentOnOpen() const { return m_bScrollToCurrentOnOpen; }
    /// What the box shows.
    String GetShownText() const;

    // For the list

    static constexpr int GetListPadding() { return 3; }
    static constexpr int GetItemHeight() { return 17; }
    static constexpr int GetItemTextX() { return 8; }
    int GetListInset() const;
    void ShowExpanded();
    void HideExpanded();
    void ScrollPopupToItem(const checked_uint& row);

    int GetPreferredWidth() const override;
    int GetMaxPopupHeight() const override { return GetPopupHeight(); }
    Rect GetEditRect() const override { return GetTextRect(); }
    Rect GetTextRect() const { return {0, GetWidth() - m_arrowWidth - 1, 0, GetHeight() - 1}; }

    void Paint(DrawContext& dc) override;
    void OnShow() override {}
    void OnEnabledChanged(bool bEnabled) override;
    void OnGeometryChanged() override;
    void OnFocusGained() override { sigReceivedFocus(); }
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnMouseDoubleClick(const Point& pos, uint32_t uFlags) override;

private:
    struct Look;
    static const Look& LookOf(Style style);

    void ShowValue(float fValue) override;
    uint32_t GetLowestValue() const;
    bool HasWideList() const { return m_style == Style::Key || m_style == Style::Bank; }
    RowPopup* CreateList();
    Rect GetTextArea() const;
    void PaintText(DrawContext& dc) const;

    Style m_style;
    const Look& m_look;
    StretchableBits m_background;
    StretchableBits m_expandedBackground;
    StretchableBits m_keySelectorBackground;
    int m_arrowWidth;
    StretchableBitmap* m_pPopupBorder;
    RowPopup* m_pList = nullptr;
    int m_popupHeight;
    bool m_bExpanded = false;
    bool m_bScrollToCurrentOnOpen = false;
    bool m_bKeySelectorStyle = false;
};

} // namespace UI
