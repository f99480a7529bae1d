/*
 * Keeps the knob, the readout and the centre light in step with one number, the filter's position
 * as a fraction of the knob's range. Turning the knob sets m_fPosition and passes it to the
 * gesture manager. A reset or a typed frequency goes to the gesture manager alone, and reaches
 * m_fPosition when the manager reports the change. RefreshDisplay then derives all three displays
 * from m_fPosition.
 */
#include "editor/Panels/GlobalFilterControl.h"

#include "DSP/Fractavo/Gesture/Curves.h"
#include "DSP/GlobalFilter/GlobalFilter.h"
#include "Model/GestureManager.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Widgets/Bitmap.h"
#include "editor/Controls/Sliders/Readout.h"
#include "editor/Panels/GlobalFilterKnob.h"

#include <algorithm>
#include <cmath>

namespace UI
{
namespace
{

using Filter = DSP::GlobalFilter::GlobalFilter;

constexpr Size kDefaultSize{220, 240};
constexpr Point kBackgroundPosition{0, 20};
constexpr float kKilo = 1000.0f;

// Both comparisons are strict, so a position exactly on an edge already counts as on.
bool IsOff(float fPosition)
{
    return Filter::kLowerEdge < fPosition && fPosition < Filter::kUpperEdge;
}

/// Invalid unless the text is a finite number. Within the filter's range, since beyond it lies the other side.
checked_float ParseFrequency(const String& strText)
{
    bool bOk = false;
    const float fNumber = strText.Replace("k", "").ToFloat(&bOk);
    // Infinity would be clamped to the top of the range, and NaN would pass through the clamp
    // unchanged, so both are turned away here.
    if (!bOk || !std::isfinite(fNumber))
        return {};
    // The suffix is looked up in the original text, since the copy that was parsed has lost it:
    // "1.5k" parses as 1.5 and becomes 1500, while "440" stays 440.
    return std::clamp(strText.EndsWith("k") ? fNumber * kKilo : fNumber, DSP::Fractavo::kCutoffRange.minimum,
                      DSP::Fractavo::kCutoffRange.maximum);
}

} // namespace

GlobalFilterControl::GlobalFilterControl(Frame* pFrame, Window* pParent, const String& strName,
                                         Model::GestureManager* pGestureManager)
    : Window(pFrame, pParent, strName),
      m_pGestureManager(pGestureManager),
      m_fPosition(Filter::kCentre),
      m_pBackground(PNG::LoadResourceBitmap("UI/png/GlobalFilter/GlobalFilter_Background.png")),
      m_pCenterIndicator(new Bitmap(pFrame, this, "Center Indicator Bitmap",
                                    String("UI/png/GlobalFilter/GlobalFilter_CenterIndicator.png"))),
      m_pKnob(new GlobalFilterKnob(pFrame, this, "Global Filter Knob")),
      m_pReadout(new Readout(pFrame, this, "Global Filter Readout", Readout::Kind::Large, Readout::Alignment::Left))
{
    Connect(m_pKnob, "2sigUserPositionChanged(int)", this, "1slotKnobUserPositionChanged(int)");
    Connect(m_pKnob, "2sigKnobClicked()", this, "1slotKnobClicked()");
    Connect(m_pKnob, "2sigKnobReleased()", this, "1slotKnobReleased()");
    Connect(m_pKnob, "2sigKnobResetRequested()", this, "1slotKnobResetRequested()");
    Connect(m_pReadout, "2sigInlineEdited(const String&)", this, "1slotInlineEdited(const String&)");
    Connect(pGestureManager, "2sigGlobalFilterPositionChanged(float)", this, "1slotGlobalFilterPositionChanged(float)");

    Resize(*this, kDefaultSize);
    SetDesignRole(DesignRole::LayoutOwner);
    SetLayoutName("GlobalFilterControl");
    // Follows the creation of the children, which the layout is to place.
    LoadLayout();
    RefreshDisplay();
}

void GlobalFilterControl::slotKnobUserPositionChanged(int nPos)
{
    const auto [min, max] = m_pKnob->GetRange();
    // With a knob range of 0 to 100, position 25 gives 0.25. The range must not be empty, as its
    // width is the divisor.
    m_fPosition = static_cast<float>(nPos - min) / static_cast<float>(max - min);
    m_pGestureManager->SetGlobalFilterPosition(m_fPosition);
    RefreshDisplay();
}

void GlobalFilterControl::slotGlobalFilterPositionChanged(float fPosition)
{
    // While the knob is held the user's hand wins, and reports are dropped. The second test drops
    // the echo of a position that this control has just set itself.
    if (m_bKnobHeld || fPosition == m_fPosition)
        return;
    m_fPosition = fPosition;
    RefreshDisplay();
}

void GlobalFilterControl::slotKnobResetRequested()
{
    // m_fPosition is left alone: the display follows when the manager reports the new position.
    m_pGestureManager->SetGlobalFilterPosition(Filter::kCentre);
}

void GlobalFilterControl::slotInlineEdited(const String& strContent)
{
    // Lower case comes first, so that "HZ" and "K" are understood as well: "1.5KHz" becomes
    // "1.5k".
    const String strText = strContent.ToLower().Replace("hz", "");
    // Zero needs its own case, because ParseFrequency would raise it to the lowest cut-off instead
    // of turning the filter off.
    if (strText == "off" || strText == "0")
    {
        m_pGestureManager->SetGlobalFilterPosition(Filter::kCentre);
    }
    else if (const checked_float frequency = ParseFrequency(strText); frequency.IsValid())
    {
        // The centre itself counts as highpass, so a frequency typed after a reset gives a
        // highpass filter.
        const bool bHighpass = m_pGestureManager->GetGlobalFilterPosition() >= Filter::kCentre;
        const Filter::Side side = bHighpass ? Filter::Side::Highpass : Filter::Side::Lowpass;
        m_pGestureManager->SetGlobalFilterPosition(Filter::FrequencyToPosition(side, frequency.Value()));
    }
    // Also replaces text that could not be parsed with the value that still holds.
    RefreshDisplay();
}

void GlobalFilterControl::RefreshDisplay()
{
    const bool bOff = IsOff(m_fPosition);
    m_pReadout->SetStyle(bOff ? Readout::Alignment::Left : Readout::Alignment::Right);
    m_pReadout->SetText(bOff ? String("OFF") : String("%1Hz").Arg(Filter::PositionToFrequency(m_fPosition), 0));
    m_pCenterIndicator->SetVisible(bOff);

    const auto [min, max] = m_pKnob->GetRange();
    // The reverse of slotKnobUserPositionChanged: in a range of 0 to 100, 0.25 leads back to 25.
    m_pKnob->SetPosition(
        DSP::Fractavo::Truncate<int>(static_cast<float>(min) + static_cast<float>(max - min) * m_fPosition));
    Invalidate();
}

void GlobalFilterControl::Paint(DrawContext& dc)
{
    DIBits::DrawAt(m_pBackground, dc, kBackgroundPosition, GetPaintAlpha());
    Window::Paint(dc);
}

} // namespace UI
