/*
 * Lines up one row with each key of a keyboard and turns presses on the rows into selections,
 * drops and edits of the model. A left press is recorded in `m_press` and the list captures the
 * mouse, so the release arrives at OnMouseUp, which finds the row under it and passes it to
 * slotEntryReleased. There EndPress clears the record, and the press counts as a click on the same
 * row or a drop on another. Edits go to the gesture manager, whose signals make the rows repaint.
 * The selection itself is held by the rows, not by a list of notes here.
 */
#include "editor/Presets/GestureListBox.h"

#include "Model/Fractavo.h"
#include "Model/GestureManager.h"
#include "UI/Core/Frame.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Native/Keys.h"
#include "UI/Native/PopupMenu.h"
#include "UI/Widgets/Bitmap.h"
#include "editor/Controls/NoteName.h"
#include "editor/Presets/GestureEntry.h"
#include "editor/Presets/KeyboardView.h"

namespace UI
{

constexpr int kWidth = 385;
constexpr int kRowLeft = 100;

GestureListBox::GestureListBox(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel)
    : Window(pFrame, pParent, strName),
      m_pGestures(pModel->GetGestureManager()),
      m_pKeyboard(new KeyboardView(pFrame, this, "Virtual Keyboard", pModel, 0, Model::kSlotCount))
{
    // Rows are added from note 0 up, which makes a row's index equal to its note. The keyboard was
    // made with the same range, so GetKey returns a key for each of them.
    for (uint32_t uNote = 0; uNote < Model::kSlotCount; ++uNote)
        AddEntry(m_pKeyboard->GetKey(uNote));
    SetHeight(m_pKeyboard->GetHeight());
    Resize(*this, {kWidth, GetHeight()});
    SetCurrentEntry(m_pGestures->GetCurrentSlot());

    Connect(m_pGestures, "2sigCurrentGestureChanged(uint)", this, "1slotCurrentGestureChanged(uint)");
    Connect(m_pGestures, "2sigGestureChanged(uint)", this, "1slotGestureChanged(uint)");
    Connect(m_pGestures, "2sigBankLoaded()", this, "1slotBankLoaded()");
}

void GestureListBox::AddEntry(const KeyboardKey* pKey)
{
    auto* pEntry = new GestureEntry(GetFrame(), this, String("Gesture Entry %1").Arg(pKey->GetNote()), m_pGestures,
                                    pKey->GetNote());
    // The key's rectangle is in frame coordinates and is moved into the list's own. The row is
    // then centred on it: for a top of 70 and a height of 35, a row 18 high goes to 70 + 17 - 9 =
    // 78.
    const Rect keyRect = pKey->GetEntryRect().Offset(-GetAbsolutePosition());
    MoveTo(*pEntry, {kRowLeft, keyRect.m_top + keyRect.Height() / 2 - pEntry->GetHeight() / 2});
    m_entries.push_back(pEntry);

    // The line lies on the last pixels of the note that begins an octave, with the next lower
    // octave beneath it.
    if (pKey->GetNote() % kNotesPerOctave == 0)
        new Bitmap(GetFrame(), this, "Separator Bitmap", "UI/png/PresetManager/GestureListSeparator.png",
                   {kRowLeft, keyRect.m_bottom - 1});

    Connect(pEntry, "2sigPressed(uint)", this, "1slotEntryPressed(uint)");
    Connect(pEntry, "2sigReleased(uint)", this, "1slotEntryReleased(uint)");
    Connect(pEntry, "2sigRightPressed(uint)", this, "1slotEntryRightPressed(uint)");
}

int GestureListBox::GetEntryTop(uint32_t uNote) const
{
    return uNote < m_entries.size() ? m_entries[uNote]->GetY() : 0;
}

checked_uint GestureListBox::GetEntryAt(const Point& pos) const
{
    // The search runs upward and stops at the first hit, so where rows or keys overlap, the lower
    // note wins.
    for (uint32_t uNote = 0; uNote < m_entries.size(); ++uNote)
        if (m_entries[uNote]->GetAbsoluteRect().Contains(pos) ||
            m_pKeyboard->GetKey(uNote)->GetAbsoluteRect().Contains(pos))
            return uNote;
    return {};
}

void GestureListBox::Paint(DrawContext& dc)
{
    dc.FillRect(GetBounds(), FillMode::Filled, kBlack, GetPaintAlpha());
    Window::Paint(dc);
}

// Following the model

void GestureListBox::SetCurrentEntry(const checked_uint& note)
{
    // An invalid note clears the highlight from all rows.
    for (uint32_t uNote = 0; uNote < m_entries.size(); ++uNote)
        m_entries[uNote]->SetHighlighted(note.IsValid() && note.Value() == uNote);
}

void GestureListBox::slotCurrentGestureChanged(uint /*iGesture*/)
{
    const checked_uint current = m_pGestures->GetCurrentSlot();
    SetCurrentEntry(current);
    // SetHighlighted does not repaint a row whose highlight stays the same, so the current row is
    // repainted here as well.
    slotGestureChanged(current.Value());
}

void GestureListBox::slotGestureChanged(uint iGesture)
{
    if (iGesture < m_entries.size())
        m_entries[iGesture]->Invalidate();
}

void GestureListBox::slotBankLoaded()
{
    // The selection referred to slots of the previous bank.
    DeselectAll();
    Invalidate();
}

// The selection

std::vector<uint32_t> GestureListBox::GetSelectedNotes() const
{
    std::vector<uint32_t> notes;
    for (uint32_t uNote = 0; uNote < m_entries.size(); ++uNote)
        if (m_entries[uNote]->IsSelected())
            notes.push_back(uNote);
    return notes;
}

checked_uint GestureListBox::GetFirstSelected() const
{
    const std::vector<uint32_t> notes = GetSelectedNotes();
    return notes.empty() ? checked_uint() : notes.front();
}

checked_uint GestureListBox::GetLastSelected() const
{
    const std::vector<uint32_t> notes = GetSelectedNotes();
    return notes.empty() ? checked_uint() : notes.back();
}

void GestureListBox::SetEntrySelected(uint32_t uNote, bool bSelected)
{
    if (uNote < m_entries.size())
        m_entries[uNote]->SetSelected(bSelected);
}

// The bounds are inclusive and signed, so a range may be empty or reach past the rows: 0 to -1
// selects nothing, and -1 to 1 selects rows 0 and 1. The anchor is left as it was.
void GestureListBox::SelectOnly(int first, int last)
{
    for (int note = 0; GestureEntry * pEntry : m_entries)
    {
        pEntry->SetSelected(first <= note && note <= last);
        ++note;
    }
}

void GestureListBox::SelectAndAnchor(uint32_t uNote)
{
    SelectOnly(static_cast<int>(uNote), static_cast<int>(uNote));
    m_anchor = uNote;
}

// The mouse and the keys

void GestureListBox::slotEntryPressed(uint iEntry)
{
    if (iEntry >= m_entries.size())
        return;

    const uint32_t uFlags = m_entries[iEntry]->GetPressFlags();
    const Press press{
        .uNote = iEntry, .bShift = (uFlags & Modifier::kShift) != 0, .bCommand = (uFlags & Modifier::kCommand) != 0};
    // The press is recorded and the mouse captured before the selection is looked at, because the
    // early return below must still leave a press that can be dragged.
    m_press = press;
    SetCursor(Cursor(CursorType::PointingHand));
    GetFrame()->SetCapture(this);

    // A press inside a larger selection keeps it, so that it can be dragged.
    if (m_entries[iEntry]->IsSelected() && GetSelectedNotes().size() > 1)
        return;

    if (press.bShift)
    {
        // The anchor stays put, so further Shift presses grow or shrink the same range: with the
        // anchor at 40, a press on 36 selects 36 to 40, and one on 43 then selects 40 to 43,
        // unless the press falls inside the selection. Without an anchor, only the pressed row is
        // selected.
        const uint32_t uAnchor = m_anchor.IsValid() ? m_anchor.Value() : iEntry;
        SelectOnly(static_cast<int>(std::min(uAnchor, iEntry)), static_cast<int>(std::max(uAnchor, iEntry)));
    }
    else if (!press.bCommand)
    {
        // With Command the selection waits for the release, since the press may turn into a drag
        // that copies.
        SelectAndAnchor(iEntry);
    }
}

checked_value<GestureListBox::Press> GestureListBox::EndPress()
{
    SetCursor(Cursor());
    // Another window may have taken the capture since the press, and it must not lose it here.
    if (GetFrame()->GetCapture() == this)
        GetFrame()->ReleaseCapture();
    // Handing the press out also clears it, so a second call gets an invalid value.
    return std::exchange(m_press, {});
}

void GestureListBox::slotEntryReleased(uint iEntry)
{
    // Ended before any check, so that no return path leaves the capture or the cursor behind.
    const checked_value<Press> ended = EndPress();
    if (!ended.IsValid() || iEntry >= m_entries.size())
        return;

    const Press& press = ended.Value();
    if (press.uNote != iEntry)
    {
        Drop(press, iEntry);
    }
    else if (press.bCommand)
    {
        // A Command click toggles its row and moves the anchor there, even if the row is now
        // deselected.
        SetEntrySelected(iEntry, !m_entries[iEntry]->IsSelected());
        m_anchor = iEntry;
    }
    else if (!press.bShift)
    {
        // Narrows a larger selection, which the press had kept for dragging, to the clicked row.
        // After a Shift click nothing is left to do, as the press has already dealt with the
        // range.
        SelectOnly(static_cast<int>(iEntry), static_cast<int>(iEntry));
    }
}

/// The list holds the mouse during a press, so that a release elsewhere ends it and no later one counts as a drop.
bool GestureListBox::OnMouseUp(const Point& pos, uint32_t /*uFlags*/)
{
    const Point inFrame = pos + GetAbsolutePosition();
    // Neighbouring rows share a line of pixels, on which a click must not turn into a drop.
    const bool bOnPressedRow =
        m_press.IsValid() && m_entries[m_press.Value().uNote]->GetAbsoluteRect().Contains(inFrame);
    const checked_uint note = bOnPressedRow ? m_press.Value().uNote : GetEntryAt(inFrame);
    // GetEntryAt also accepts keys, so the test of x keeps a release over the keyboard from being
    // a drop. Rows that are scrolled out of view do not count either. In those cases the press
    // ends and the selection stays.
    if (note.IsValid() && pos.m_x >= kRowLeft && GetVisibleRect().Contains(inFrame))
        slotEntryReleased(note.Value());
    else
        EndPress();
    return true;
}

// The position is converted from the list's coordinates to the parent's before it is passed on.
// Without a press the event is reported as not handled.
bool GestureListBox::OnMouseWheel(const Point& pos, int delta, uint32_t uFlags)
{
    // While the list holds the mouse, the scroll view would not hear of it.
    return m_press.IsValid() && GetParent() && GetParent()->OnMouseWheel(pos + GetGeometry().TopLeft(), delta, uFlags);
}

/// The pressed gesture lands on the note, and the rest of the selection closes up around it.
void GestureListBox::Drop(const Press& press, uint32_t uDropNote)
{
    const std::vector<uint32_t> notes = GetSelectedNotes();
    if (notes.empty())
        return;

    // The place of the pressed note in the selection tells how many notes go below the drop. With
    // 10, 12 and 15 selected, dragging 12 to 20 gives a lowest note of 19 and a highest of 21. A
    // pressed note outside the selection counts as place 0, so the block starts at the drop note.
    const auto pressed = std::ranges::find(notes, press.uNote);
    const int lowest =
        static_cast<int>(uDropNote) - (pressed != notes.end() ? static_cast<int>(pressed - notes.begin()) : 0);
    const int highest = lowest + static_cast<int>(notes.size()) - 1;

    const WeakGuard alive(this);
    using Sources = Model::GestureManager::Sources;
    // The lowest note can be negative, as when the upper of two notes is dropped on 0, but the
    // highest is at least the drop note, so its cast cannot wrap.
    m_pGestures->CopyGestures(notes, static_cast<uint32_t>(highest), press.bCommand ? Sources::Keep : Sources::Move);
    if (alive)
        SelectOnly(lowest, highest);
}

void GestureListBox::slotEntryRightPressed(uint iEntry)
{
    enum Command : uint32_t
    {
        // The values must follow the order in which the titles are added below, because the menu's
        // choice is compared with them.
        Copy,
        Paste,
        Delete
    };

    if (iEntry >= m_entries.size())
        return;
    // A left press may still be pending; its capture is released before the menu opens.
    EndPress();
    // A right press inside the selection keeps it, so that Copy and Delete apply to all of it.
    if (!m_entries[iEntry]->IsSelected())
        SelectAndAnchor(iEntry);

    Native::PopupMenu menu;
    for (const char* title : {"Copy", "Paste", "Delete"})
        menu.AddItem(title);

    // The list may be destroyed while the menu is open.
    const WeakGuard alive(this);
    const checked_uint choice = menu.Popup(GetFrame()->GetNativeView(), Cursor::GetPosition());
    if (!alive || !choice.IsValid())
        return;

    // Paste starts at the row that was pressed, even if lower ones are selected, whereas Command+V
    // starts at the lowest selected note.
    if (choice.Value() == Copy)
        m_pGestures->CopyGesturesToPasteboard(GetSelectedNotes());
    else if (choice.Value() == Paste)
        m_pGestures->PasteGestures(iEntry);
    else if (choice.Value() == Delete)
        m_pGestures->DeleteGestures(GetSelectedNotes());
}

bool GestureListBox::OnKeyDown(uint32_t uKey, uint32_t uModifiers, bool /*bRepeat*/)
{
    const bool bCommand = (uModifiers & Modifier::kCommand) != 0;
    const std::vector<uint32_t> notes = GetSelectedNotes();

    if (bCommand && uKey == 'C')
        m_pGestures->CopyGesturesToPasteboard(notes);
    else if (bCommand && uKey == 'V')
        m_pGestures->PasteGestures(notes.empty() ? m_pGestures->GetCurrentSlot().Value() : notes.front());
    else if (uKey == Key::kDelete)
        m_pGestures->DeleteGestures(notes);
    return true;
}

} // namespace UI
