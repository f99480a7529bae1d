#pragma once

#include "UI/Graphics/DIBits.h"
#include "UI/Widgets/Values/Knob.h"

namespace UI
{

/// The global filter's knob. It points left at rest, and an arc grows from there as it is turned either way.
class GlobalFilterKnob : public Knob
{
    OBJECT(UI::GlobalFilterKnob, Knob);

public:
    GlobalFilterKnob(Frame* pFrame, Window* pParent, const String& strName);

    SIGNAL(sigKnobClicked);
    SIGNAL(sigKnobReleased);
    SIGNAL(sigKnobResetRequested);

    /// A copy turned counterclockwise about its middle pixel. What comes into view from outside is transparent.
    static shared_ptr<DIBits> RotateBitmap(const DIBits& image, float fRadians);

    void Paint(DrawContext& dc) override;
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnMouseDoubleClick(const Point& pos, uint32_t uFlags) override;
    bool OnMouseWheel(const Point&, int, uint32_t) override { return true; }

private:
    shared_ptr<DIBits> RenderArc(float fAngle) const;

    shared_ptr<DIBits> m_pBody;
    shared_ptr<DIBits> m_pShadow;
    shared_ptr<DIBits> m_pLight;
};

} // namespace UI
