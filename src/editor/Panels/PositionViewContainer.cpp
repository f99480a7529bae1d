/*
 * Frames one position view with a background picture and a label, and takes its own size from the
 * background. Its enabled state is passed on to the view inside, so a caller switches only the
 * container.
 */
#include "editor/Panels/PositionViewContainer.h"

#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "editor/Controls/Skin.h"
#include "editor/Panels/PositionView.h"

namespace UI
{
namespace
{

constexpr Point kLabelPosition{7, 4};

} // namespace

PositionViewContainer::PositionViewContainer(Frame* pFrame, Window* pParent, const String& strName, PositionView* pView,
                                             shared_ptr<DIBits> pLabel)
    : Window(pFrame, pParent, strName),
      m_pView(pView),
      m_pLabel(std::move(pLabel)),
      m_pBackground(PNG::LoadResourceBitmap("UI/png/Position/Position_Background.png"))
{
    m_pView->SetParent(this);
    SetGeometry(Rect::FromSize(DIBits::SizeOf(m_pBackground)));
    SetDesignRole(DesignRole::LayoutOwner);
    SetLayoutName("PositionViewContainer");
    LoadLayout();
}

void PositionViewContainer::Paint(DrawContext& dc)
{
    DIBits::DrawAt(m_pBackground, dc, {}, GetPaintAlpha());
    DIBits::DrawAt(m_pLabel, dc, kLabelPosition, GetPaintAlpha());
    // The base class paints last, so what it draws lands on top of the background and the label.
    Window::Paint(dc);
}

void PositionViewContainer::OnEnabledChanged(bool bEnabled)
{
    // The container dims itself here, while the inner view gets the state through its own
    // SetEnabled.
    DimUnlessEnabled(*this);
    m_pView->SetEnabled(bEnabled);
}

} // namespace UI
