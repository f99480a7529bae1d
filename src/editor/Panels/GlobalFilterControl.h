#pragma once

#include "UI/Core/Window.h"
#include "UI/Graphics/DIBits.h"

namespace Model
{
class GestureManager;
}

namespace UI
{

class Bitmap;
class GlobalFilterKnob;
class Readout;

/// The global filter's knob, its cut-off readout and the light that says it is off.
///
/// It shows the position that the audio side reports, whoever changed it, except while the user holds the knob.
class GlobalFilterControl : public Window
{
    OBJECT(UI::GlobalFilterControl, Window);

public:
    GlobalFilterControl(Frame* pFrame, Window* pParent, const String& strName, Model::GestureManager* pGestureManager);

    SLOT(slotKnobUserPositionChanged, int nPos);
    SLOT(slotGlobalFilterPositionChanged, float fPosition);
    SLOT(slotKnobClicked) { m_bKnobHeld = true; }
    SLOT(slotKnobReleased) { m_bKnobHeld = false; }
    SLOT(slotKnobResetRequested);
    /// Takes "off", "0", or a frequency such as "440", "440Hz" or "1.5k", which stays on the filter's present side.
    SLOT(slotInlineEdited, const String& strContent);

    void Paint(DrawContext& dc) override;

private:
    void RefreshDisplay();

    Model::GestureManager* m_pGestureManager;
    float m_fPosition;
    bool m_bKnobHeld = false;
    shared_ptr<DIBits> m_pBackground;
    Bitmap* m_pCenterIndicator;
    GlobalFilterKnob* m_pKnob;
    Readout* m_pReadout;
};

} // namespace UI
