#pragma once

#include "UI/Core/WindowRoles.h"

namespace UI
{

/// The movement of the window that a frame keeps around the keyboard focus. A product's subclass paints it.
class FocusIndicator : public FocusIndicatorWindow
{
    OBJECT(UI::FocusIndicator, FocusIndicatorWindow);

public:
    FocusIndicator(Frame* pFrame, Window* pParent);

    SLOT(slotAnimationComplete) { m_runningAnimation.Invalidate(); }

    void SetStyle(uint32_t uStyle) override { m_uStyle = uStyle; }
    uint32_t GetStyle() const { return m_uStyle; }
    /// A change of style always jumps.
    void MoveTo(const Rect& rect, uint32_t uStyle, Motion motion) override;
    /// Leaves the window where it has got to.
    void StopAnimation() override;

    void Paint(DrawContext& /*dc*/) override {}

private:
    uint32_t m_uStyle = 0;
    checked_uint m_runningAnimation;
};

} // namespace UI
