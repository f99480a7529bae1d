#pragma once

#include "DSP/Fractavo/Gesture/ZevizevLength.h"
#include "editor/Controls/Skin.h"

#include <array>

namespace Model
{
class Fractavo;
}

namespace UI
{

class GridOnOffButton;

/// Edits the current gesture's list of stutter lengths: a grid of rhythms, and four octaves of keys for the lengths
/// that sound at a pitch. A click adds or removes a length; with Command it leaves only that one.
class NoteMatrix : public Window
{
    OBJECT(UI::NoteMatrix, Window);

public:
    NoteMatrix(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel);

    SLOT(slotGridButtonPressed, uint iRow, uint iCol, bool bSoloModifier);
    SLOT(slotPianoButtonPressed, uint iButton, bool bSoloModifier);
    SLOT(slotCurrentGestureChanged, uint /*iGesture*/) { ShowList(); }
    SLOT(slotZevizevLengthListChanged) { ShowList(); }

    /// Lights the lengths on either side of the one that is playing, which is given in samples.
    void SetProgress(const checked_float& length);

    void Paint(DrawContext& dc) override;

private:
    using ZevizevLength = DSP::Fractavo::ZevizevLength;

    static constexpr uint32_t kRowCount = 3;
    static constexpr uint32_t kColumnCount = 10;
    static constexpr uint32_t kCellCount = kRowCount * kColumnCount;
    static constexpr uint32_t kKeyCount = 48;
    static constexpr uint32_t kButtonCount = kCellCount + kKeyCount;

    void AddCell(uint32_t uRow, uint32_t uColumn);
    void AddKey(uint32_t uKey);
    /// Null for a length that has no button.
    GridOnOffButton* FindButton(const ZevizevLength& length) const;
    void ApplyClick(const ZevizevLength& length, bool bSolo);
    void ShowList();

    Model::Fractavo* m_pModel;
    Image m_pBackground;
    std::array<GridOnOffButton*, kButtonCount> m_buttons{}; ///< The cells row by row, then the keys.
};

} // namespace UI
