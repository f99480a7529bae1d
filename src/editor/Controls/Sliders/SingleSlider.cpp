/*
 * Shows one float parameter as a horizontal slider whose range is the length of its track in
 * pixels. User moves arrive in slotSliderChanged, which writes the parameter; ShowValue goes the
 * other way and moves the handle to a given value. Both end by formatting the stored value in the
 * readout, if the style has one. A new width changes the number of positions, so OnGeometryChanged
 * derives the range again.
 */
#include "editor/Controls/Sliders/SingleSlider.h"

#include "Model/GestureManager.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "editor/Controls/Sliders/Readout.h"

namespace UI
{

struct SingleSlider::Look
{
    const char* name;
    int backgroundInset;
    int handleReach;     ///< How far from its position the handle can be grabbed.
    int handleImageLeft; ///< With the slider at its first position.
    int roomForReadout;
};

constexpr Point kReadoutPosition{70, 8};

// Both looks have static storage, so m_look can hold a reference for the life of the slider.
const SingleSlider::Look& SingleSlider::LookOf(Style style)
{
    static constexpr Look kNormal{
        .name = "Normal", .backgroundInset = 2, .handleReach = 3, .handleImageLeft = -2, .roomForReadout = 34};
    static constexpr Look kCurve{
        .name = "Curve", .backgroundInset = 20, .handleReach = 8, .handleImageLeft = 14, .roomForReadout = 0};
    return style == Style::Normal ? kNormal : kCurve;
}

SingleSlider::SingleSlider(Frame* pFrame, Window* pParent, const String& strName, Style style, Model::Fractavo* pModel,
                           const ParamBinding& binding)
    : Slider(pFrame, pParent, strName, Orientation::Horizontal),
      FractavoParamControl(pModel, binding),
      m_style(style),
      m_look(LookOf(style)),
      m_background(String("UI/png/SingleSlider/SingleSlider%1_Background.png").Arg(m_look.name), 10, 10, 4, 5),
      m_pHandle(PNG::LoadResourceBitmap(String("UI/png/SingleSlider/SingleSlider%1_Handle.png").Arg(m_look.name)))
{
    Connect(this, "2sigUserPositionChanged(uint)", this, "1slotSliderChanged(uint)");
    Connect(this, "2sigSliderDoubleClicked()", this, "1slotResetToDefault()");
    if (style == Style::Normal)
    {
        m_pValueReadout =
            new Readout(pFrame, this, "Single Slider Readout", Readout::Kind::Small, Readout::Alignment::Left);
        Connect(m_pValueReadout, "2sigInlineEdited(const String&)", this, "1slotInlineEdited(const String&)");
    }
    Resize(*this, m_background.GetSize());
}

// Needs a bound parameter; both callers test IsBound first.
ValueRange SingleSlider::GetValueRange() const
{
    const GestureParamAddress& address = GetBinding().Value();
    const auto range = Gestures().GetFloatParamRange(address.elementType, address.element, address.param);
    return {range.min, range.max};
}

void SingleSlider::slotSliderChanged(uint uPos)
{
    if (!IsBound())
        return;

    // With a maximum of 60 and a range of 0 to 1, position 15 stores 0.25.
    SetValue(PositionToValueLinear(uPos, {0, GetMaximum()}, GetValueRange()));
    ShowStoredValueInReadout();
}

void SingleSlider::slotResetToDefault()
{
    ResetToDefault();
    Refresh();
}

void SingleSlider::slotInlineEdited(const String& strText)
{
    // Text that is not a finite number leaves the parameter and the readout as they were.
    const checked_float value = m_pValueReadout ? m_pValueReadout->ParseValue(strText) : checked_float();
    if (!value.IsValid())
        return;

    SetValue(value.Value());
    Refresh();
}

void SingleSlider::ShowValue(float fValue)
{
    if (!IsBound())
        return;

    const uint32_t uPosition = ValueToPositionLinear({0, GetMaximum()}, GetValueRange(), fValue);
    // Nearby values share one pixel position, so the handle may stay while the readout still
    // changes.
    if (uPosition != GetPosition())
        SetPosition(uPosition);
    ShowStoredValueInReadout();
}

void SingleSlider::ShowStoredValueInReadout()
{
    if (m_pValueReadout)
        m_pValueReadout->FormatValue(GetValue().Value());
}

Rect SingleSlider::GetTrackRect() const
{
    // The handle's reach is kept free at both ends, so that its grab area stays over the
    // background. A Normal slider 120 wide gets a track from 5 to 80, with 34 pixels kept for the
    // readout.
    const int inset = m_look.backgroundInset + m_look.handleReach;
    return {inset, GetWidth() - 1 - inset - m_look.roomForReadout, 0, GetHeight() - 1};
}

uint32_t SingleSlider::UpdateRangeFromTrack()
{
    // Without the lower bound, a control too narrow for a track would turn a negative length into
    // a huge unsigned maximum.
    RescaleTo(static_cast<uint32_t>(std::max(GetTrackRect().Width() - 1, 0)));
    return GetMaximum();
}

void SingleSlider::GetHandleExtent(int& before, int& after) const
{
    before = after = m_look.handleReach;
}

// Without clamping, the result may lie outside the range: x = 3 on a Normal slider gives -2, and 0
// when clamped.
int SingleSlider::PositionFromPoint(const Point& pos, bool bClamp) const
{
    const int position = pos.m_x - GetTrackRect().m_left;
    return bClamp ? std::clamp(position, 0, static_cast<int>(GetMaximum())) : position;
}

void SingleSlider::Paint(DrawContext& dc)
{
    if (m_style != Style::GeneratorCurve)
        DIBits::DrawAt(m_background.GetBits(), dc, {m_look.backgroundInset, 0}, GetPaintAlpha());
    // One position is one pixel, so it is added directly to the left edge. A disabled slider shows
    // no handle.
    if (IsEnabled())
        DIBits::DrawAt(m_pHandle, dc, {m_look.handleImageLeft + static_cast<int>(GetPosition()), 0}, GetPaintAlpha());
    Window::Paint(dc); // NOLINT(bugprone-parent-virtual-call): only the children, since the skin replaces the base.
}

void SingleSlider::OnEnabledChanged(bool bEnabled)
{
    if (m_pValueReadout)
        m_pValueReadout->SetEnabled(bEnabled);
    Invalidate();
}

void SingleSlider::OnGeometryChanged()
{
    UpdateRangeFromTrack();
    m_background.SetSize(GetWidth() - 2 * m_look.backgroundInset, GetHeight());
    if (m_pValueReadout)
        MoveTo(*m_pValueReadout, kReadoutPosition);
}

bool SingleSlider::OnMouseDoubleClick(const Point& pos, uint32_t uFlags)
{
    // Beside the track the click is reported as unhandled and resets nothing.
    return GetTrackRect().Contains(pos) && Slider::OnMouseDoubleClick(pos, uFlags);
}

} // namespace UI
