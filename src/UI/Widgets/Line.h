#pragma once

#include "UI/Core/Window.h"

namespace UI
{

struct LineOptions
{
    DesignRole m_role = DesignRole::Ordinary;
    checked_value<Rect> m_rect; ///< 100 by 100 if absent.
    checked_uint m_color;
    checked_value<String> m_paletteColor; ///< See `FollowPaletteColor`.
};

/// A line from the window's top left pixel to its bottom right one, so a window one pixel high or wide is a rule.
/// It starts disabled, so clicks go through it.
class Line : public Window
{
    OBJECT(UI::Line, Window);

public:
    Line(Frame* pFrame, Window* pParent, const String& strName, const LineOptions& options = {});

    void Paint(DrawContext& dc) override;
    void OnPaletteChanged() override;
    bool ThirdQuery() const override { return true; }

private:
    checked_value<String> m_paletteColor;
};

} // namespace UI
