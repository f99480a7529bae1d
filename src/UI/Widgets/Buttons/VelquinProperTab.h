#pragma once

#include "UI/Core/Window.h"

namespace UI
{

class DIBits;
class Text;

/// One tab of a row, with a rounded left end and a slanted right one, in the palette's colours. A click only emits
/// sigClicked: the owner decides which tab is active.
class VelquinProperTab : public Window
{
    OBJECT(UI::VelquinProperTab, Window);

public:
    enum class Facing
    {
        Up,
        Down ///< Mirrored top to bottom, for a row below its pages.
    };

    VelquinProperTab(Frame* pFrame, Window* pParent, const String& strName, const String& strText, int textIndent,
                     Facing facing = Facing::Up);

    SIGNAL(sigClicked);

    void SetActive(bool bActive);
    bool IsActive() const { return m_bActive; }
    void SetText(const String& strText);
    String GetText() const;

    virtual bool PerformPress();

    void Paint(DrawContext& dc) override;
    void OnAlphaChanged(uint8_t alpha) override;
    void OnPaletteChanged() override;
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnKeyDown(uint32_t uKey, uint32_t uModifiers, bool bRepeat) override;

private:
    struct Look
    {
        shared_ptr<DIBits> pEdge;
        shared_ptr<DIBits> pFill;
        uint32_t uLineColor = 0;
        uint32_t uFillColor = 0;
    };

    void ApplyColors();
    void Tint(Look& look, const char* pszLineColor, const char* pszFillColor) const;
    /// Where a row of an upright tab lies in this one.
    int Row(int y) const { return m_facing == Facing::Up ? y : GetHeight() - 1 - y; }
    void PaintBody(DrawContext& dc, const Look& look) const;
    void PaintOutline(DrawContext& dc, const Look& look) const;

    Text* m_pLabel;
    Look m_activeLook;
    Look m_inactiveLook;
    bool m_bActive = false;
    Facing m_facing;
};

} // namespace UI
