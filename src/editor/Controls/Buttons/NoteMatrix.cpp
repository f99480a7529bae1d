/*
 * Lays out a grid of rhythm cells and a keyboard, and keeps them in step with the gesture
 * manager's length list. A click becomes a ZevizevLength, and ApplyClick changes the list through
 * the manager. The manager's signals lead back to ShowList, which sets the on state of every
 * button from the list. SetProgress is separate and changes only the highlights. FindButton links
 * all of these by mapping a length to its button.
 */
#include "editor/Controls/Buttons/NoteMatrix.h"

#include "DSP/Fractavo/Engine/Fractavo.h"
#include "Model/Fractavo.h"
#include "Model/GestureManager.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "editor/Controls/Buttons/GridOnOffButton.h"
#include "editor/Controls/NoteName.h"

namespace UI
{

using DSP::Fractavo::NoteValue;

constexpr uint32_t kFirstNoteValue = NoteValue::Half;
// The cell in row 2, column 3 stands at 109 + 3 * 31 = 202 across and 20 + 2 * 21 = 62 down.
constexpr Point kFirstCell{109, 20};
constexpr Point kCellPitch{31, 21};

constexpr uint32_t kFirstNote = 48;
constexpr int kKeyboardLeft = 433;
constexpr int kOctaveWidth = 104;
// Left edges within an octave, by semitone. The step is 7 except between the fifth and sixth
// notes, E and F, where it is 14 because no black key lies between them.
constexpr int kKeyOffsets[kNotesPerOctave] = {0, 7, 14, 21, 28, 42, 49, 56, 63, 70, 77, 84};
constexpr int kBlackKeyTop = 13;
constexpr int kWhiteKeyTop = 38;

NoteMatrix::NoteMatrix(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel)
    : Window(pFrame, pParent, strName),
      m_pModel(pModel),
      m_pBackground(PNG::LoadResourceBitmap("UI/png/ZevizevList/ZevizevList_Background.png"))
{
    // Every slot of m_buttons must be filled before ShowList runs at the end, since it calls
    // through each pointer.
    for (uint32_t uRow = 0; uRow < kRowCount; ++uRow)
        for (uint32_t uColumn = 0; uColumn < kColumnCount; ++uColumn)
            AddCell(uRow, uColumn);
    for (uint32_t uKey = 0; uKey < kKeyCount; ++uKey)
        AddKey(uKey);
    Resize(*this, DIBits::SizeOf(m_pBackground));

    Connect(pModel->GetGestureManager(), "2sigCurrentGestureChanged(uint)", this, "1slotCurrentGestureChanged(uint)");
    Connect(pModel->GetGestureManager(), "2sigZevizevLengthListChanged()", this, "1slotZevizevLengthListChanged()");
    ShowList();
}

void NoteMatrix::AddCell(uint32_t uRow, uint32_t uColumn)
{
    auto* pCell = new GridOnOffButton(
        GetFrame(), this, String("Note Value Grid Button [%1][%2]").Arg(uRow).Arg(uColumn), m_pModel, uRow, uColumn);
    MoveTo(*pCell,
           kFirstCell + Point{kCellPitch.m_x * static_cast<int>(uColumn), kCellPitch.m_y * static_cast<int>(uRow)});
    Connect(pCell, "2sigUserToggled(uint,uint,bool)", this, "1slotGridButtonPressed(uint,uint,bool)");
    m_buttons[uRow * kColumnCount + uColumn] = pCell;
}

void NoteMatrix::AddKey(uint32_t uKey)
{
    auto* pKey = new GridOnOffButton(GetFrame(), this, String("Note Value Piano Key [%1]").Arg(uKey), m_pModel, uKey);
    // Key 13 is the second key of the second octave: 433 + 104 + 7 = 544 across, on the black row
    // at 13.
    const int octaveLeft = kKeyboardLeft + kOctaveWidth * static_cast<int>(uKey / kNotesPerOctave);
    MoveTo(*pKey, {octaveLeft + kKeyOffsets[uKey % kNotesPerOctave], IsBlackKey(uKey) ? kBlackKeyTop : kWhiteKeyTop});
    Connect(pKey, "2sigUserToggled(uint,bool)", this, "1slotPianoButtonPressed(uint,bool)");
    m_buttons[kCellCount + uKey] = pKey;
}

GridOnOffButton* NoteMatrix::FindButton(const ZevizevLength& length) const
{
    // What lies below the first key or column wraps round to a large number.
    if (length.kind == ZevizevLength::Kind::MidiNote)
    {
        // Notes 48 to 95 have keys. Note 50 gives key 2; note 47 wraps to 4294967295 and fails the
        // test below.
        const uint32_t uKey = length.midiNote - kFirstNote;
        return uKey < kKeyCount ? m_buttons[kCellCount + uKey] : nullptr;
    }

    // The modifier serves as the row and the note value as the column, the reverse of what
    // slotGridButtonPressed puts together.
    const uint32_t uRow = length.noteValue.modifier;
    const uint32_t uColumn = length.noteValue.index - kFirstNoteValue;
    const bool bHasCell = length.kind == ZevizevLength::Kind::Rhythm && uRow < kRowCount && uColumn < kColumnCount;
    return bHasCell ? m_buttons[uRow * kColumnCount + uColumn] : nullptr;
}

void NoteMatrix::slotGridButtonPressed(uint iRow, uint iCol, bool bSoloModifier)
{
    ApplyClick(ZevizevLength(NoteValue{kFirstNoteValue + iCol, iRow}), bSoloModifier);
}

void NoteMatrix::slotPianoButtonPressed(uint iButton, bool bSoloModifier)
{
    ApplyClick(ZevizevLength(kFirstNote + iButton), bSoloModifier);
}

void NoteMatrix::ApplyClick(const ZevizevLength& length, bool bSolo)
{
    const GridOnOffButton* pButton = FindButton(length);
    if (!pButton)
        return;

    // The button has already toggled when its signal arrives, so IsOn tells the wanted state: on
    // adds the length, off removes it. Solo ignores that state.
    Model::GestureManager& gestures = *m_pModel->GetGestureManager();
    if (bSolo)
        gestures.SoloZevizevLength(length);
    else if (pButton->IsOn())
        gestures.AddZevizevLength(length);
    else
        gestures.RemoveZevizevLength(length);
}

void NoteMatrix::ShowList()
{
    const auto& list = *m_pModel->GetGestureManager()->GetLengthList();
    std::vector<const GridOnOffButton*> lit;
    lit.reserve(list.GetCount());
    // A length without a button adds a null here, which matches nothing because m_buttons holds no
    // nulls.
    for (uint32_t i = 0; i < list.GetCount(); ++i)
        lit.push_back(FindButton(list.GetItem(i)));

    for (GridOnOffButton* pButton : m_buttons)
        pButton->SetOn(std::ranges::find(lit, pButton) != lit.end());
}

void NoteMatrix::SetProgress(const checked_float& length)
{
    // An invalid length leaves the neighbours at their defaults instead of asking the list, so
    // progress can be cleared through the same path.
    DSP::Fractavo::XA_FV_LengthList::Neighbours neighbours;
    if (length.IsValid())
        neighbours = m_pModel->GetGestureManager()->GetLengthList()->GetNeighbours(
            length.Value(), m_pModel->GetTopElement()->GetTempo());

    const auto buttonOf = [this](const checked_value<ZevizevLength>& item) {
        return item.IsValid() ? FindButton(item.Value()) : nullptr;
    };
    const GridOnOffButton* pLonger = buttonOf(neighbours.longer);
    const GridOnOffButton* pShorter = buttonOf(neighbours.shorter);

    // Each button is set once, so that a steady length repaints nothing.
    for (GridOnOffButton* pButton : m_buttons)
    {
        // The shorter neighbour wins if both map to one button. A missing neighbour is null and
        // equals no button, so its weight is never read.
        if (pButton == pShorter)
            pButton->SetHighlight(true, neighbours.shorterWeight.Value());
        else if (pButton == pLonger)
            pButton->SetHighlight(true, neighbours.longerWeight.Value());
        else
            pButton->SetHighlight(false, 1.0f);
    }
}

void NoteMatrix::Paint(DrawContext& dc)
{
    DIBits::DrawAt(m_pBackground, dc, {}, GetPaintAlpha());
    Window::Paint(dc);
}

} // namespace UI
