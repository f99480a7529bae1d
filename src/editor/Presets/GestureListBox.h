#pragma once

#include "UI/Core/Window.h"

namespace Model
{
class Fractavo;
class GestureManager;
} // namespace Model

namespace UI
{

class GestureEntry;
class KeyboardKey;
class KeyboardView;

/// The bank's 128 slots beside a keyboard that plays them. The user selects gestures, drags them to other notes (with
/// Command, copies of them), and copies, pastes and deletes them. A row's index is its note; others are ignored.
class GestureListBox : public Window
{
    OBJECT(UI::GestureListBox, Window);

public:
    GestureListBox(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel);

    SLOT(slotEntryPressed, uint iEntry);
    SLOT(slotEntryReleased, uint iEntry);
    SLOT(slotEntryRightPressed, uint iEntry);
    SLOT(slotCurrentGestureChanged, uint iGesture);
    SLOT(slotGestureChanged, uint iGesture);
    SLOT(slotBankLoaded);

    int GetEntryTop(uint32_t uNote) const;
    /// The note whose row or key lies at a point of the frame.
    checked_uint GetEntryAt(const Point& pos) const;
    void SetCurrentEntry(const checked_uint& note);

    /// From the lowest up.
    std::vector<uint32_t> GetSelectedNotes() const;
    checked_uint GetFirstSelected() const;
    checked_uint GetLastSelected() const;
    void SelectEntry(uint32_t uNote) { SetEntrySelected(uNote, true); }
    void DeselectEntry(uint32_t uNote) { SetEntrySelected(uNote, false); }
    void DeselectAll() { SelectOnly(0, -1); }

    /// Takes every key.
    bool HandleKeyDown(uint32_t uKey, uint32_t uModifiers, bool bRepeat)
    {
        return OnKeyDown(uKey, uModifiers, bRepeat);
    }

    void Paint(DrawContext& dc) override;
    bool OnMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnMouseWheel(const Point& pos, int delta, uint32_t uFlags) override;
    bool OnKeyDown(uint32_t uKey, uint32_t uModifiers, bool bRepeat) override;

private:
    struct Press
    {
        uint32_t uNote = 0;
        bool bShift = false;
        bool bCommand = false;
    };

    void AddEntry(const KeyboardKey* pKey);
    void SetEntrySelected(uint32_t uNote, bool bSelected);
    void SelectOnly(int first, int last);
    void SelectAndAnchor(uint32_t uNote);
    checked_value<Press> EndPress();
    void Drop(const Press& press, uint32_t uDropNote);

    Model::GestureManager* m_pGestures;
    KeyboardView* m_pKeyboard;
    std::vector<GestureEntry*> m_entries;
    checked_uint m_anchor;        ///< Where a range that is made with Shift begins.
    checked_value<Press> m_press; ///< Until its release.
};

} // namespace UI
