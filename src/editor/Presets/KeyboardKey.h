#pragma once

#include "editor/Controls/Skin.h"

namespace Model
{
class Fractavo;
}

namespace UI
{

/// One key of the on-screen keyboard. While it is held, its note plays as if the host had sent it.
class KeyboardKey : public Window
{
    OBJECT(UI::KeyboardKey, Window);

public:
    /// `uIndex` is the key's place in its keyboard.
    KeyboardKey(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel, uint32_t uIndex,
                uint32_t uNote, const String& strLabel);
    /// Lets go of the note, if it is held.
    ~KeyboardKey() override;

    /// Both carry the modifiers of the press.
    SIGNAL(sigPressed, uint iEntry, bool bShiftPressed, bool bCmdCtrlPressed);
    SIGNAL(sigReleased, uint iEntry, bool bShiftPressed, bool bCmdCtrlPressed);
    SIGNAL(sigRightPressed, uint iEntry);

    uint32_t GetNote() const { return m_uNote; }
    /// What a row beside the key is centred on, in frame coordinates.
    Rect GetEntryRect() const;
    void SendNoteOn();
    void SendNoteOff();

    void Paint(DrawContext& dc) override;
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnRightMouseDown(const Point& pos, uint32_t uFlags) override;

private:
    void Send(uint8_t type, uint8_t velocity);

    WeakGuard<Model::Fractavo> m_pModel;
    uint32_t m_uIndex;
    uint32_t m_uNote;
    bool m_bPressed = false;
    bool m_bShiftAtPress = false;
    bool m_bCommandAtPress = false;
    Image m_pOff;
    Image m_pOn;
};

} // namespace UI
