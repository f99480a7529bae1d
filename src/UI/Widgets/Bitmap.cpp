/*
 * Draws an image in a window that takes on the image's size, and signals a click on mouse down;
 * both constructors and both setters end in the same SetBitmap.
 */
#include "UI/Widgets/Bitmap.h"

#include "UI/Graphics/DrawContext.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"

namespace UI
{

Bitmap::Bitmap(Frame* pFrame, Window* pParent, const String& strName, const String& strResource, const Point& position,
               DesignRole role)
    : Bitmap(pFrame, pParent, strName, PNG::LoadResourceBitmap(strResource), position, role)
{}

Bitmap::Bitmap(Frame* pFrame, Window* pParent, const String& strName, shared_ptr<DIBits> pBitmap, const Point& position,
               DesignRole role)
    : Window(pFrame, pParent, strName)
{
    // Clicks are off until the owner enables the window.
    SetEnabled(false);
    SetBitmap(std::move(pBitmap));
    // SetBitmap has to come first, since GetSize returns the image's size only after it.
    SetGeometry(Rect::FromPointAndSize(position, GetSize()));
    SetDesignRole(role);
}

void Bitmap::SetBitmap(shared_ptr<DIBits> pBitmap)
{
    // A null image leaves the size as it was, and Paint then draws nothing.
    m_pBitmap = std::move(pBitmap);
    if (m_pBitmap)
        SetSize(m_pBitmap->GetWidth(), m_pBitmap->GetHeight());
    Invalidate();
}

void Bitmap::SetBitmap(const String& strResource)
{
    SetBitmap(PNG::LoadResourceBitmap(strResource));
}

void Bitmap::Paint(DrawContext& dc)
{
    if (m_pBitmap)
        dc.DrawBitmap(*m_pBitmap, GetBounds(), {0, 0}, GetPaintAlpha());
}

bool Bitmap::OnMouseDown(const Point&, uint32_t)
{
    sigClicked();
    return true;
}

} // namespace UI
