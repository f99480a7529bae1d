/*
 * Paints a stretchable plate with a picture and a text label on it. Every change of size passes
 * through OnGeometryChanged, which stretches the skin and places the label again.
 */
#include "editor/Controls/Decor/ControlPlacemat.h"

#include "UI/Widgets/Text.h"

namespace UI
{

// Indexed by the value of Style, so the order must follow that enum.
constexpr const char* kStyleNames[] = {"Gray", "Red", "Blue"};
constexpr int kInitialWidth = 100;
constexpr int kLabelLeft = 2;
constexpr Point kImagePosition{5, 8};

ControlPlacemat::ControlPlacemat(Frame* pFrame, Window* pParent, const String& strName, Style style, Image pImage,
                                 const String& strLabel)
    : Window(pFrame, pParent, strName),
      m_pImage(std::move(pImage)),
      m_skin(String("UI/png/FractavoControlPlacemat_%1_Background.png").Arg(kStyleNames[static_cast<size_t>(style)]), 5,
             5, 5, 5),
      m_pLabel(new Text(pFrame, this, String("%1Label").Arg(strName), strLabel,
                        {.m_role = DesignRole::Internal, .m_color = kWhite}))
{
    Resize(*this, {kInitialWidth, m_skin.GetHeight()});
}

void ControlPlacemat::OnGeometryChanged()
{
    m_skin.SetSize(GetWidth(), GetHeight());
    // Only the vertical part of the centred position is used; the label stays 2 pixels from the
    // left edge at any width.
    MoveTo(*m_pLabel, {kLabelLeft, CentredIn(*this, m_pLabel->GetSize()).m_y});
    Invalidate();
}

void ControlPlacemat::Paint(DrawContext& dc)
{
    DIBits::DrawAt(m_skin.GetBits(), dc, {}, GetPaintAlpha());
    DIBits::DrawAt(m_pImage, dc, kImagePosition, GetPaintAlpha());
    Window::Paint(dc);
}

} // namespace UI
