#pragma once

#include "UI/Graphics/DrawContext.h"
#include "editor/Controls/Skin.h"

namespace UI
{

/// An empty panel below the gesture list. It stays hidden, but its room is kept.
class MIDIControlView : public Window
{
    OBJECT(UI::MIDIControlView, Window);

public:
    MIDIControlView(Frame* pFrame, Window* pParent, const String& strName) : Window(pFrame, pParent, strName)
    {
        Resize(*this, kSize);
    }

    void Paint(DrawContext& dc) override
    {
        dc.FillRect(GetBounds(), FillMode::Filled, kFill, GetPaintAlpha());
        Window::Paint(dc);
    }

private:
    static constexpr Size kSize{200, 100};
    static constexpr uint32_t kFill = 0xFF222222;
};

} // namespace UI
