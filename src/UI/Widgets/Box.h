#pragma once

#include "UI/Core/Window.h"
#include "UI/Graphics/DrawContext.h"

namespace UI
{

struct BoxOptions
{
    FillMode m_style = FillMode::Filled;
    DesignRole m_role = DesignRole::Ordinary;
    checked_uint m_color;
    checked_value<Rect> m_rect;           ///< 100 by 100 if absent.
    checked_value<String> m_paletteColor; ///< See `FollowPaletteColor`.
};

/// A plain rectangle in the window's colour, filled or outlined. It starts disabled, so clicks go through it.
class Box : public Window
{
    OBJECT(UI::Box, Window);

public:
    Box(Frame* pFrame, Window* pParent, const String& strName, const BoxOptions& options = {});

    /// Asks for no repaint.
    void SetFilled(bool bFilled) { m_bFilled = bFilled; }
    bool IsFilled() const { return m_bFilled; }

    void Paint(DrawContext& dc) override;
    void OnPaletteChanged() override;

private:
    bool m_bFilled;
    checked_value<String> m_paletteColor;
};

} // namespace UI
