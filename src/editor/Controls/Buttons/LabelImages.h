#pragma once

#include "UI/Widgets/Buttons/Button.h"
#include "editor/Controls/Skin.h"

namespace UI
{

/// The picture in the middle of a button's face. Either may be missing.
struct LabelImages
{
    void Paint(DrawContext& dc, const Button& button) const
    {
        const Image& pImage = button.IsPressed() ? pPressed : pNormal;
        DIBits::DrawAt(pImage, dc, CentredIn(button, DIBits::SizeOf(pImage)), button.GetPaintAlpha());
    }

    Image pNormal;
    Image pPressed;
};

} // namespace UI
