/*
 * Moves the window to a new rectangle, at once or in a short glide, and keeps the id of the
 * running glide so that the next move can stop it first.
 */
#include "UI/Widgets/Overlays/FocusIndicator.h"

#include "UI/Core/AnimationHandler.h"
#include "UI/Core/Frame.h"

namespace UI
{

namespace
{
constexpr uint32_t kGlideMs = 125;
}

FocusIndicator::FocusIndicator(Frame* pFrame, Window* pParent) : FocusIndicatorWindow(pFrame, pParent, "FocusIndicator")
{
    SetDesignRole(DesignRole::Internal);
}

void FocusIndicator::MoveTo(const Rect& rect, uint32_t uStyle, Motion motion)
{
    StopAnimation();
    // The exchange is the left operand, so the new style is stored on an immediate move too.
    if (std::exchange(m_uStyle, uStyle) != uStyle || motion == Motion::Immediate)
    {
        SetGeometry(rect);
        return;
    }

    // Read after the stop, so a new glide starts where the interrupted one had got to.
    const Rect from = GetGeometry();
    const uint32_t uId = GetFrame()->GetAnimationHandler().AnimateGeometry(
        this, from, rect,
        {.uDurationMs = kGlideMs, .pReceiver = this, .pszMember = "1slotAnimationComplete()", .bForce = true});
    if (uId != 0)
        m_runningAnimation = uId;
}

void FocusIndicator::StopAnimation()
{
    if (m_runningAnimation.IsValid())
        GetFrame()->GetAnimationHandler().Stop(m_runningAnimation.Value(), AnimationHandler::Chained::Start);
}

} // namespace UI
