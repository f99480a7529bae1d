#pragma once

#include "UI/Widgets/Buttons/OnOffButton.h"
#include "editor/Controls/Skin.h"

namespace Model
{
class Fractavo;
}

namespace UI
{

/// One length of the note matrix. It says where it stands when it is toggled, and glows while its length plays.
class GridOnOffButton : public OnOffButton
{
    OBJECT(UI::GridOnOffButton, OnOffButton);

public:
    /// A rhythm cell.
    GridOnOffButton(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel, uint32_t uRow,
                    uint32_t uColumn);
    /// A piano key.
    GridOnOffButton(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel, uint32_t uKey);

    /// `bSoloModifier` says that Command was held.
    SIGNAL(sigUserToggled, uint iRhythmRow, uint iRhythmCol, bool bSoloModifier);
    SIGNAL(sigUserToggled, uint iNote, bool bSoloModifier);
    SLOT(slotUserToggled);

    /// `fLevel` is from 0 to 1.
    void SetHighlight(bool bHighlighted, float fLevel);

    void Paint(DrawContext& dc) override;
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;

private:
    void SetUp(const char* imageFamily, const Rect& hitRect);

    Model::Fractavo* m_pModel;
    checked_uint m_row; ///< Invalid for a key.
    uint32_t m_uPlaceInRow;
    bool m_bHighlighted = false;
    float m_fHighlightLevel = 1.0f;
    Image m_pHighlight;
    bool m_bSolo = false;
};

} // namespace UI
