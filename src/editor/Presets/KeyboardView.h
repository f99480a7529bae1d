#pragma once

#include "editor/Presets/KeyboardKey.h"

namespace UI
{

/// An upright piano keyboard with its highest note at the top.
class KeyboardView : public Window
{
    OBJECT(UI::KeyboardView, Window);

public:
    /// Shows the notes from `uFirstNote` up to, but without, `uEndNote`.
    KeyboardView(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel, uint32_t uFirstNote,
                 uint32_t uEndNote);

    /// From the lowest note up; null beyond the last.
    KeyboardKey* GetKey(uint32_t uIndex) const { return uIndex < m_keys.size() ? m_keys[uIndex] : nullptr; }

    void Paint(DrawContext& dc) override;

private:
    std::vector<KeyboardKey*> m_keys;
};

} // namespace UI
