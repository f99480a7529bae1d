#pragma once

#include "UI/Core/Window.h"
#include "UI/Graphics/DIBits.h"

namespace UI
{

/// Shows an image at its own size, or nothing if the image is missing. It reports clicks only once it is enabled.
class Bitmap : public Window
{
    OBJECT(UI::Bitmap, Window);

public:
    Bitmap(Frame* pFrame, Window* pParent, const String& strName, const String& strResource, const Point& position = {},
           DesignRole role = DesignRole::Ordinary);
    Bitmap(Frame* pFrame, Window* pParent, const String& strName, shared_ptr<DIBits> pBitmap,
           const Point& position = {}, DesignRole role = DesignRole::Ordinary);

    SIGNAL(sigClicked);

    void SetBitmap(shared_ptr<DIBits> pBitmap);
    void SetBitmap(const String& strResource);
    const shared_ptr<DIBits>& GetBitmap() const { return m_pBitmap; }

    void Paint(DrawContext& dc) override;
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;

private:
    shared_ptr<DIBits> m_pBitmap;
};

} // namespace UI
