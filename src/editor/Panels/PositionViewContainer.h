#pragma once

#include "UI/Core/Window.h"
#include "UI/Graphics/DIBits.h"

namespace UI
{

class PositionView;

/// The well and the label around one position view. It stays in sight, dimmed, while the view is disabled.
class PositionViewContainer : public Window
{
    OBJECT(UI::PositionViewContainer, Window);

public:
    /// Takes `pView` over as its child.
    PositionViewContainer(Frame* pFrame, Window* pParent, const String& strName, PositionView* pView,
                          shared_ptr<DIBits> pLabel);

    void Paint(DrawContext& dc) override;
    void OnEnabledChanged(bool bEnabled) override;

private:
    PositionView* m_pView;
    shared_ptr<DIBits> m_pLabel;
    shared_ptr<DIBits> m_pBackground;
};

} // namespace UI
