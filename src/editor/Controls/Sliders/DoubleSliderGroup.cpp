/*
 * Frames a range slider and a curve slider in one panel with a labelled tab, and shows one or the
 * other through ShowCurve. The style picks the images and the places of the parts from one table.
 * A right click in the upper area opens a menu whose commands go to the range slider, except for
 * the flip, which goes to the gesture manager or, in index mode, out as a signal.
 */
#include "editor/Controls/Sliders/DoubleSliderGroup.h"

#include "Model/Fractavo.h"
#include "Model/GestureManager.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "editor/Controls/RangeMenu.h"
#include "editor/Controls/Sliders/SingleSlider.h"

namespace UI
{
namespace
{

// The rectangles and the point are in the group's own coordinates, and the folder is the one
// BackgroundName looks in.
struct Placement
{
    const char* folder;
    Rect range;
    Rect curve;
    Point label;
};

/// By style.
constexpr Placement kPlacements[] = {
    {"Zevizev", {2, 208, 11, 31}, {3, 205, 27, 46}, {10, 3}},
    {"GeneratorNormal", {0, 206, 10, 30}, {0, 206, 23, 42}, {7, 3}},
    {"GeneratorModule", {16, 222, 10, 30}, {15, 222, 23, 42}, {23, 4}},
};

// Added between the heights of the tab and the bottom image to give the height of the group.
constexpr int kRangeRowHeight = 20;
constexpr int kCurveRowsHeight = 34;
// A click at y 40 still opens the menu, one at 41 does not.
constexpr int kMenuAreaHeight = 41;
constexpr int kTabSlope = 10;
constexpr int kUnlabelledTabWidth = 90;

// The style is the index, so the rows of the table must keep the order of the enum, and a new
// style needs a row.
const Placement& PlacementOf(DoubleSliderGroup::Style style)
{
    return kPlacements[static_cast<size_t>(style)];
}

String BackgroundName(DoubleSliderGroup::Style style, const char* pszPart)
{
    return String("UI/png/DoubleSliderGroup/%1/DoubleSliderGroup_Background_%2.png")
        .Arg(PlacementOf(style).folder)
        .Arg(pszPart);
}

} // namespace

DoubleSliderGroup::DoubleSliderGroup(Frame* pFrame, Window* pParent, const String& strName, Style style, Image pLabel,
                                     Model::Fractavo* pModel, const SweepBinding& binding)
    : Window(pFrame, pParent, strName),
      m_pModel(pModel),
      m_style(style),
      m_pLabel(std::move(pLabel)),
      m_pBottom(PNG::LoadResourceBitmap(BackgroundName(style, "Bottom"))),
      m_tab(BackgroundName(style, "Tab"), 25, 25, 6, 7)
{
    // Both sliders are made before the Resize below, because OnGeometryChanged places them.
    const bool bStutter = style == Style::Zevizev;
    m_pDoubleSlider =
        new DoubleSlider(pFrame, this, "Double Slider", bStutter ? Skin::Stutter : Skin::Generator, pModel, binding);
    m_pDoubleSlider->SetDesignRole(DesignRole::Internal);

    if (binding.curve.IsValid())
    {
        const auto curveStyle = bStutter ? SingleSlider::Style::Curve : SingleSlider::Style::GeneratorCurve;
        m_pCurveSlider = new SingleSlider(pFrame, this, "Curve Slider", curveStyle, pModel,
                                          binding.element.Float(binding.curve.Value()));
        m_pCurveSlider->SetDesignRole(DesignRole::Compound);
    }
    else
    {
        m_pCurveSlider = new SingleSlider(pFrame, this, "CurveSlider", SingleSlider::Style::Curve, pModel,
                                          GestureElement{binding.element.type}.Float(0));
        m_pCurveSlider->Hide();
    }

    const Size bottom = DIBits::SizeOf(m_pBottom);
    Resize(*this, {bottom.m_xWidth, m_tab.GetHeight() + kRangeRowHeight + bottom.m_yHeight});
    Connect(pModel->GetGestureManager(), "2sigCurrentGestureChanged(uint)", this, "1slotCurrentGestureChanged(uint)");
    Refresh();
}

void DoubleSliderGroup::Refresh()
{
    m_pDoubleSlider->Refresh();
    m_pCurveSlider->Refresh();
}

void DoubleSliderGroup::UseRightTab()
{
    if (m_style != Style::Zevizev)
        return;
    // The group keeps the size that the constructor took from the first bottom image.
    m_pBottom = PNG::LoadResourceBitmap(BackgroundName(m_style, "Bottom_RightTab"));
    m_pRightTab = PNG::LoadResourceBitmap(BackgroundName(m_style, "RightTab"));
}

void DoubleSliderGroup::ShowCurve(bool bShow)
{
    if (bShow == m_bShowingCurve)
        return;
    m_bShowingCurve = bShow;
    m_pDoubleSlider->SetVisible(!bShow);
    m_pCurveSlider->SetVisible(bShow);
}

void DoubleSliderGroup::OnGeometryChanged()
{
    const Placement& placement = PlacementOf(m_style);
    // The label's inset counts on both sides: a label 60 wide in the first style gives 60 + 10 +
    // 20 = 90.
    m_tab.SetWidth(m_pLabel ? m_pLabel->GetWidth() + kTabSlope + 2 * placement.label.m_x : kUnlabelledTabWidth);
    m_pDoubleSlider->SetGeometry(placement.range);
    m_pCurveSlider->SetGeometry(placement.curve);
}

void DoubleSliderGroup::OnEnabledChanged(bool bEnabled)
{
    // Fades the whole group, while the sliders are told separately because the range slider also
    // leaves out its bar and handles when disabled.
    DimUnlessEnabled(*this);
    m_pCurveSlider->SetEnabled(bEnabled);
    m_pDoubleSlider->SetEnabled(bEnabled);
}

void DoubleSliderGroup::Paint(DrawContext& dc)
{
    const Rect clip = dc.GetClipRect();
    // While the curve shows, just the lowest 34 rows are painted. The strip is moved by the origin
    // to match the coordinates of the clip, and intersecting keeps it from growing past what was
    // asked for.
    if (m_bShowingCurve)
    {
        const Rect curveRows = Rect::FromXYWH(0, GetHeight() - kCurveRowsHeight, GetWidth(), kCurveRowsHeight);
        dc.SetClipRect(Rect::Intersect(clip, curveRows.Offset(dc.GetOrigin())));
    }

    const uint8_t alpha = GetPaintAlpha();
    DIBits::DrawAt(m_tab.GetBits(), dc, {}, alpha);
    DIBits::DrawAt(m_pBottom, dc, {0, m_tab.GetHeight()}, alpha);
    DIBits::DrawAt(m_pRightTab, dc, {GetWidth() - DIBits::SizeOf(m_pRightTab).m_xWidth, 0}, alpha);
    DIBits::DrawAt(m_pLabel, dc, PlacementOf(m_style).label, alpha);
    Window::Paint(dc);
    // Put back for whatever is painted next with the same context.
    dc.SetClipRect(clip);
}

bool DoubleSliderGroup::OnRightMouseDown(const Point& pos, uint32_t /*uFlags*/)
{
    if (pos.m_y >= kMenuAreaHeight)
        return true;

    // The menu is given the present lock state, and the toggle then inverts it.
    switch (RunRangeMenu(this, m_pDoubleSlider->IsLocked()))
    {
    case RangeCommand::ToggleLock:
        m_pDoubleSlider->SetLocked(!m_pDoubleSlider->IsLocked());
        break;
    case RangeCommand::LockAtValue:
        // The click is relative to the group but the slider expects its own coordinates: with the
        // slider at x 2, a click at 104 arrives as 102, which is position 42 on the track.
        m_pDoubleSlider->LockAtValue(pos - m_pDoubleSlider->GetGeometry().TopLeft());
        break;
    case RangeCommand::Flip:
        FlipRange();
        break;
    case RangeCommand::FullRange:
        m_pDoubleSlider->SetFullRange();
        break;
    case RangeCommand::None:
        break;
    }
    return true;
}

// Does not touch the slider's values itself. With value parameters the model swaps them; in index
// mode the owner holds the setting, so it is asked by signal.
void DoubleSliderGroup::FlipRange()
{
    const SweepBinding& binding = m_pDoubleSlider->GetBinding();
    if (binding.HasValueParams())
        m_pModel->GetGestureManager()->FlipGestureParamRange(binding.element.Float(binding.start.Value()),
                                                             binding.end.Value());
    else
        sigRequestRangeFlip();
}

} // namespace UI
