/*
 * Lays out all notes in descending order with a rule after each octave, and paints them beside a
 * band of octave labels. EntryAt and FindItem convert between rows and notes by arithmetic alone
 * and must stay exact inverses, because the painting uses both: rows find their notes through the
 * one, labels find their rows through the other. The number of rows painted is the box's item
 * count.
 */
#include "editor/Controls/Selectors/FractavoGestureComboBoxPopup.h"

#include "Model/Fractavo.h"
#include "Model/GestureManager.h"
#include "UI/Core/Canvas.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Graphics/Font.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "editor/Controls/NoteName.h"
#include "editor/Controls/Selectors/FractavoComboBox.h"

namespace UI
{

using DSP::Fractavo::KeyType;
using DSP::Fractavo::kSlotCount;

// The rows are those of eleven whole octaves, each with its rule, less the four notes that MIDI lacks at the top.
constexpr uint32_t kOctaveCount = 11;
constexpr uint32_t kRowsPerOctave = kNotesPerOctave + 1;
// The incomplete octave is at the top, so adding this to a row number makes the rows line up with
// whole octaves of 13.
constexpr uint32_t kMissingRows = kOctaveCount * kNotesPerOctave - kSlotCount;

constexpr int kHighlightInset = 33;
constexpr int kRuleInset = 31;
constexpr int kNoteNameRight = 92;
constexpr int kNoteNumberLeft = 94;
constexpr Point kStutterDot{127, 4};
constexpr Point kGeneratorDot{140, 4};
constexpr int kGestureNameLeft = 154;

constexpr uint32_t kFaintColor = 0xFF333333;
constexpr uint32_t kUsedNoteColor = 0xFF808080;
constexpr uint32_t kEmptyNoteColor = 0xFF4D4D4D;

FractavoGestureComboBoxPopup::FractavoGestureComboBoxPopup(Native::HostWindow* pHostWindow, FractavoComboBox* pBox)
    : RowPopup(pHostWindow, pBox, kWideListRows),
      m_pOctaveLabel(
          PNG::LoadResourceBitmap("UI/png/ComboBox/Zevizev/FractavoGestureComboBox_OctaveLabel_Background.png"))
{}

checked_uint FractavoGestureComboBoxPopup::EntryAt(uint32_t uRow)
{
    // The list has 11 * 13 - 4 = 139 rows, and the last of them, 138, is the rule below note 0.
    if (uRow >= kOctaveCount * kRowsPerOctave - kMissingRows)
        return {};

    // Row 0 counts as 4, which gives (11 - 0) * 12 - 1 - 4 = 127. Row 72 counts as 76, so 5
    // octaves lie above and the remainder is 11: 6 * 12 - 1 - 11 = 60. Row 8 counts as 12, which
    // is a rule.
    const uint32_t uOctavesAbove = (uRow + kMissingRows) / kRowsPerOctave;
    const uint32_t uRowInOctave = (uRow + kMissingRows) % kRowsPerOctave;
    if (uRowInOctave == kNotesPerOctave)
        return {};
    return (kOctaveCount - uOctavesAbove) * kNotesPerOctave - 1 - uRowInOctave;
}

checked_uint FractavoGestureComboBoxPopup::FindItem(uint32_t uNote)
{
    if (uNote >= kSlotCount)
        return {};

    // Note 60 has 10 - 5 = 5 rules above it and so lies in row 127 - 60 + 5 = 72.
    const uint32_t uRulesAbove = kOctaveCount - 1 - uNote / kNotesPerOctave;
    return kSlotCount - 1 - uNote + uRulesAbove;
}

Size FractavoGestureComboBoxPopup::GetListSize() const
{
    return {kWideListWidth, static_cast<int>(Box().GetItemCount()) * kWideListRows.height};
}

void FractavoGestureComboBoxPopup::Paint(DrawContext& dc)
{
    if (!Box().GetModel())
        return;

    PaintPlate(dc);
    const Font& font = *GetCanvas()->GetFont();
    for (uint32_t uRow = 0; uRow < Box().GetItemCount(); ++uRow)
    {
        if (!IsInClip(dc, uRow))
            continue;

        if (const checked_uint note = EntryAt(uRow); note.IsValid())
            PaintNote(dc, font, uRow, note.Value());
        else
            PaintRule(dc, uRow);
    }
    PaintOctaveLabels(dc, font);
}

void FractavoGestureComboBoxPopup::PaintNote(DrawContext& dc, const Font& font, uint32_t uRow, uint32_t uNote) const
{
    const Rect row = GetItemRect(uRow);
    const uint8_t alpha = GetPaintAlpha();
    if (IsCurrent(uRow))
        dc.FillRect({kHighlightInset, row.m_right - kHighlightInset, row.m_top, row.m_bottom}, FillMode::Filled,
                    kHighlightColor, alpha);

    const Model::GestureManager& gestures = *Box().GetModel()->GetGestureManager();
    const KeyType type = gestures.GetGestureType(uNote);
    m_dots.Paint(dc, type, row.TopLeft() + kStutterDot, row.TopLeft() + kGeneratorDot, alpha);

    const bool bEmpty = type == KeyType::Empty;
    const uint32_t uNoteColor = bEmpty ? kEmptyNoteColor : kUsedNoteColor;
    const int top = row.m_top + 1 + (row.Height() - font.GetLineHeight()) / 2;
    const String strNote = NoteName(uNote, Octave::Omitted, NoteForm::Long);
    // Right-aligned against the number column, so that names of different length end at the same
    // place.
    dc.DrawText(font, {kNoteNameRight - font.GetTextWidth(strNote), top}, strNote, uNoteColor, alpha);
    dc.DrawText(font, {kNoteNumberLeft, top}, String("%1").Arg(uNote), uNoteColor, alpha);
    dc.DrawText(font, {kGestureNameLeft, top}, gestures.GetGestureName(uNote), bEmpty ? kFaintColor : kWhite, alpha);
}

void FractavoGestureComboBoxPopup::PaintRule(DrawContext& dc, uint32_t uRow) const
{
    const int y = GetItemRect(uRow).m_top + kWideListRows.height / 2;
    dc.DrawLine({kRuleInset, y}, {GetWidth() - 1 - kRuleInset, y}, kFaintColor, LineMode::Plain, GetPaintAlpha());
}

void FractavoGestureComboBoxPopup::PaintOctaveLabels(DrawContext& dc, const Font& font) const
{
    const int bandHeight = static_cast<int>(kRowsPerOctave) * kWideListRows.height;
    const int bandWidth = DIBits::SizeOf(m_pOctaveLabel).m_xWidth;
    // Each step is a C, the lowest note of its octave, and its row is the last one before the
    // rule.
    for (uint32_t uC = 0; uC < kSlotCount; uC += kNotesPerOctave)
    {
        const int notesBottom = GetItemRect(FindItem(uC).Value()).m_bottom + 1;
        // A band covers twelve notes and their rule, so it begins 13 rows above the rule's lower
        // edge. For the top octave, with only eight notes, that is above the list and the image is
        // partly cut off.
        const int top = notesBottom + kWideListRows.height - bandHeight;
        DIBits::DrawAt(m_pOctaveLabel, dc, {0, top}, GetPaintAlpha());

        const String strLabel = NoteName(uC);
        // The label is centred on the notes without the rule, and max leaves out the part above
        // the list, so the top octave's label stays within its visible rows.
        const Point topLeft{(bandWidth - font.GetTextWidth(strLabel)) / 2,
                            (std::max(top, 0) + notesBottom - font.GetLineHeight()) / 2};
        dc.DrawText(font, topLeft, strLabel, kWhite, GetPaintAlpha());
    }
}

} // namespace UI
