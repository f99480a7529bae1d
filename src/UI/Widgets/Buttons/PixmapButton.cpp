#include "UI/Widgets/Buttons/PixmapButton.h"

#include "UI/Graphics/PNG/ResourceBitmap.h"

namespace UI
{

PixmapButton::PixmapButton(Frame* pFrame, Window* pParent, const String& strName)
    : Button(pFrame, pParent, strName, PressMode::Momentary)
{}

PixmapButton::PixmapButton(Frame* pFrame, Window* pParent, const String& strName, const String& strImagePrefix,
                           const checked_value<Point>& position)
    : PixmapButton(pFrame, pParent, strName, LoadNormalImage(strImagePrefix), LoadPressedImage(strImagePrefix),
                   position)
{}

PixmapButton::PixmapButton(Frame* pFrame, Window* pParent, const String& strName, shared_ptr<DIBits> pNormal,
                           shared_ptr<DIBits> pPressed, const checked_value<Point>& position)
    : PixmapButton(pFrame, pParent, strName)
{
    SetImages(std::move(pNormal), std::move(pPressed));
    if (position.IsValid())
        SetGeometry(Rect::FromPointAndSize(position.Value(), GetSize()));
}

shared_ptr<DIBits> PixmapButton::LoadNormalImage(const String& strPrefix)
{
    return PNG::LoadResourceBitmap(strPrefix + "Normal.png");
}

shared_ptr<DIBits> PixmapButton::LoadPressedImage(const String& strPrefix)
{
    return PNG::LoadResourceBitmap(strPrefix + "Pressed.png");
}

void PixmapButton::SetImagePrefix(const String& strPrefix)
{
    SetImages(LoadNormalImage(strPrefix), LoadPressedImage(strPrefix));
}

void PixmapButton::SetImages(shared_ptr<DIBits> pNormal, shared_ptr<DIBits> pPressed)
{
    m_pNormalImage = std::move(pNormal);
    m_pPressedImage = std::move(pPressed);
    if (m_pNormalImage)
        SetSize(m_pNormalImage->GetWidth(), m_pNormalImage->GetHeight());
    Invalidate();
}

void PixmapButton::SetOverlayImages(shared_ptr<DIBits> pNormal, shared_ptr<DIBits> pPressed, const Point& normalOffset,
                                    const Point& pressedOffset)
{
    m_normalOverlay = {std::move(pNormal), normalOffset};
    m_pressedOverlay = {std::move(pPressed), pressedOffset};
    Invalidate();
}

void PixmapButton::Paint(DrawContext& dc)
{
    if (!m_pNormalImage || !m_pPressedImage)
        return;

    DIBits::DrawAt(IsPressed() || IsCaptured() ? m_pPressedImage : m_pNormalImage, dc, {}, GetPaintAlpha());
    const Overlay& overlay = IsPressed() ? m_pressedOverlay : m_normalOverlay;
    DIBits::DrawAt(overlay.pImage, dc, overlay.offset, GetPaintAlpha());
    Window::Paint(dc); // NOLINT(bugprone-parent-virtual-call): that of Button is pure.
}

} // namespace UI
