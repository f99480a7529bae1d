/*
 * Draws one slot of the model as a row and turns mouse events on it into signals that carry the
 * row's note. The row keeps no copy of the gesture: its type and name are read from the manager at
 * each paint, so a change in the model shows once the row is invalidated. The selected and
 * highlighted flags are set from outside and affect nothing but the painting.
 */
#include "editor/Presets/GestureEntry.h"

#include "Model/GestureManager.h"
#include "UI/Core/Canvas.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Native/InlineEditor.h"

namespace UI
{

namespace
{

struct TextColors
{
    uint32_t note;
    uint32_t name;
};

constexpr TextColors kUsed{0xFF808080, kWhite};
constexpr TextColors kEmpty{0xFF4D4D4D, 0xFF666666};
constexpr TextColors kHighlighted{0xFFFFBA00, 0xFFFFBA00};
constexpr uint32_t kSelectedFill = 0xFF262626;

constexpr Size kSize{300, 18};
constexpr Point kNotePosition{2, 2};
constexpr Point kStutterDot{36, 5};
constexpr Point kGeneratorDot{50, 5};
constexpr Point kNamePosition{70, 2};
// 158 - 175 / 2 is about 70, so the editor's left edge falls where the name is painted.
constexpr int kEditorCentre = 158;
constexpr int kEditorWidth = 175;

} // namespace

GestureEntry::GestureEntry(Frame* pFrame, Window* pParent, const String& strName, Model::GestureManager* pGestures,
                           uint32_t uNote)
    : Window(pFrame, pParent, strName), m_pGestures(pGestures), m_uNote(uNote)
{
    Resize(*this, kSize);
}

void GestureEntry::SetSelected(bool bSelected)
{
    // std::exchange stores the new flag and returns the old one, so a call that changes nothing
    // causes no repaint.
    if (std::exchange(m_bSelected, bSelected) != bSelected)
        Invalidate();
}

void GestureEntry::SetHighlighted(bool bHighlighted)
{
    if (std::exchange(m_bHighlighted, bHighlighted) != bHighlighted)
        Invalidate();
}

void GestureEntry::EditName()
{
    // The row may be destroyed while the editor is open; the guard is tested before any member is
    // used again.
    const WeakGuard alive(this);
    const String strBefore = m_pGestures->GetGestureName(m_uNote);
    String strName = strBefore;
    const bool bCommitted =
        Native::RunInlineEditor(GetFrame(), strName,
                                {.centre = GetAbsolutePosition() + Point{kEditorCentre, GetHeight() / 2},
                                 .width = kEditorWidth,
                                 .alignment = Native::InlineEditorParams::Alignment::Centre});
    if (alive && bCommitted && strName != strBefore)
        m_pGestures->SetGestureName(m_uNote, strName);
}

void GestureEntry::Paint(DrawContext& dc)
{
    const uint8_t alpha = GetPaintAlpha();
    if (m_bSelected)
        dc.FillRect(GetBounds(), FillMode::Filled, kSelectedFill, alpha);

    const Model::KeyType type = m_pGestures->GetGestureType(m_uNote);
    m_dots.Paint(dc, type, kStutterDot, kGeneratorDot, alpha);

    // The highlight outranks the slot's state: a highlighted empty slot is not dimmed.
    const TextColors& plain = type == Model::KeyType::Empty ? kEmpty : kUsed;
    const TextColors& colors = m_bHighlighted ? kHighlighted : plain;
    const Font& font = *GetCanvas()->GetFont();
    dc.DrawText(font, kNotePosition, String::Number(m_uNote), colors.note, alpha);
    dc.DrawText(font, kNamePosition, m_pGestures->GetGestureName(m_uNote), colors.name, alpha);
}

bool GestureEntry::OnMouseDown(const Point& /*pos*/, uint32_t uFlags)
{
    // Stored before the signal, which carries just the note: the list reads the flags back in its
    // slot.
    m_uPressFlags = uFlags;
    sigPressed(m_uNote);
    return true;
}

bool GestureEntry::OnMouseUp(const Point& /*pos*/, uint32_t /*uFlags*/)
{
    sigReleased(m_uNote);
    return true;
}

bool GestureEntry::OnMouseDoubleClick(const Point& /*pos*/, uint32_t /*uFlags*/)
{
    EditName();
    return true;
}

bool GestureEntry::OnRightMouseDown(const Point& /*pos*/, uint32_t /*uFlags*/)
{
    sigRightPressed(m_uNote);
    return true;
}

} // namespace UI
