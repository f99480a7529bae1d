#pragma once

#include "UI/Graphics/StretchableBits.h"
#include "editor/Controls/Skin.h"

namespace UI
{

class Text;

/// A labelled plate for another control to stand on. That control is its sibling, not its child.
class ControlPlacemat : public Window
{
    OBJECT(UI::ControlPlacemat, Window);

public:
    enum class Style
    {
        Gray,
        Red,
        Blue
    };

    ControlPlacemat(Frame* pFrame, Window* pParent, const String& strName, Style style, Image pImage,
                    const String& strLabel = "");

    void Paint(DrawContext& dc) override;
    void OnEnabledChanged(bool /*bEnabled*/) override { DimUnlessEnabled(*this); }
    void OnGeometryChanged() override;

private:
    Image m_pImage;
    StretchableBits m_skin;
    Text* m_pLabel;
};

} // namespace UI
