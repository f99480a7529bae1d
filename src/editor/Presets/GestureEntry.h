#pragma once

#include "editor/Controls/GestureDots.h"

namespace Model
{
class GestureManager;
}

namespace UI
{

/// One row of the gesture list: a note, what its slot holds, and the gesture's name, which a double click edits.
class GestureEntry : public Window
{
    OBJECT(UI::GestureEntry, Window);

public:
    GestureEntry(Frame* pFrame, Window* pParent, const String& strName, Model::GestureManager* pGestures,
                 uint32_t uNote);

    SIGNAL(sigPressed, uint iEntry);
    SIGNAL(sigReleased, uint iEntry);
    SIGNAL(sigRightPressed, uint iEntry);

    void SetSelected(bool bSelected);
    bool IsSelected() const { return m_bSelected; }
    /// Marks the current gesture.
    void SetHighlighted(bool bHighlighted);
    /// The modifier keys of the row's last press.
    uint32_t GetPressFlags() const { return m_uPressFlags; }
    void EditName();

    void Paint(DrawContext& dc) override;
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnMouseDoubleClick(const Point& pos, uint32_t uFlags) override;
    bool OnRightMouseDown(const Point& pos, uint32_t uFlags) override;

private:
    Model::GestureManager* m_pGestures;
    uint32_t m_uNote;
    uint32_t m_uPressFlags = 0;
    bool m_bSelected = false;
    bool m_bHighlighted = false;
    GestureDots m_dots;
};

} // namespace UI
