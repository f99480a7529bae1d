/*
 * Frames one Normal slider with a stretched tab, a bottom piece below it and a label. The
 * constructor derives the height from the two pieces, so they are loaded before it sets the size;
 * OnGeometryChanged later fits them to the window. A change of the enabled state is passed on to
 * the slider.
 */
#include "editor/Controls/Sliders/SingleSliderGroup.h"

#include "editor/Controls/Sliders/SingleSlider.h"

namespace UI
{

constexpr int kSliderRowHeight = 20;
constexpr Point kLabelPosition{4, 2};

SingleSliderGroup::SingleSliderGroup(Frame* pFrame, Window* pParent, const String& strName, Image pLabel,
                                     Model::Fractavo* pModel, const ParamBinding& binding)
    : Window(pFrame, pParent, strName),
      m_pLabel(std::move(pLabel)),
      m_tab("UI/png/SingleSliderGroup/SingleSliderGroup_Background_Tab.png", 25, 25, 6, 7),
      m_bottom("UI/png/SingleSliderGroup/SingleSliderGroup_Background_Bottom.png", 10, 18, 5, 6),
      m_pSlider(new SingleSlider(pFrame, this, "Single Slider", SingleSlider::Style::Normal, pModel, binding))
{
    Resize(*this, {m_bottom.GetWidth(), m_tab.GetHeight() + kSliderRowHeight + m_bottom.GetHeight()});
    SetDesignRole(DesignRole::LayoutOwner);
    SetLayoutName("SingleSliderGroup");
    LoadLayout();
}

void SingleSliderGroup::Paint(DrawContext& dc)
{
    DIBits::DrawAt(m_tab.GetBits(), dc, {}, GetPaintAlpha());
    DIBits::DrawAt(m_bottom.GetBits(), dc, {0, m_tab.GetHeight()}, GetPaintAlpha());
    DIBits::DrawAt(m_pLabel, dc, kLabelPosition, GetPaintAlpha());
    // Comes last, so that the slider is drawn over the frame.
    Window::Paint(dc);
}

void SingleSliderGroup::OnEnabledChanged(bool bEnabled)
{
    DimUnlessEnabled(*this);
    m_pSlider->SetEnabled(bEnabled);
}

void SingleSliderGroup::OnGeometryChanged()
{
    // Only the widths follow the window; the heights stay as the constructor added them up.
    m_tab.SetWidth(GetWidth());
    m_bottom.SetWidth(GetWidth());
}

} // namespace UI
