/*
 * Shows one resizable image as a whole window, which starts at the image's own size and from then
 * on restretches the image to its own.
 */
#pragma once

#include "UI/Graphics/StretchableBits.h"
#include "editor/Controls/Skin.h"

namespace UI
{

/// A window that is filled by a nine-slice image.
class StretchableBitmap : public Window
{
    OBJECT(UI::StretchableBitmap, Window);

public:
    StretchableBitmap(Frame* pFrame, Window* pParent, const String& strName, shared_ptr<StretchableBits> pBits)
        : Window(pFrame, pParent, strName), m_pBits(std::move(pBits))
    {
        Resize(*this, m_pBits->GetSize());
    }

    void Paint(DrawContext& dc) override { DIBits::DrawAt(m_pBits->GetBits(), dc, {}, GetPaintAlpha()); }

    void OnGeometryChanged() override
    {
        // The bits themselves are resized, so any other holder of the same pointer sees the new
        // size too.
        m_pBits->SetSize(GetWidth(), GetHeight());
        Invalidate();
    }

private:
    shared_ptr<StretchableBits> m_pBits;
};

} // namespace UI
