#pragma once

#include "UI/Core/Window.h"
#include "UI/Graphics/DIBits.h"

namespace UI
{

class Text;

/// The about box: a picture, the version and a close button. Showing and hiding it is up to its owner.
class AboutPanel : public Window
{
    OBJECT(UI::AboutPanel, Window);

public:
    AboutPanel(Frame* pFrame, Window* pParent, const String& strName, const String& strVersion);

    SIGNAL(sigRequestAboutClose);

    void Paint(DrawContext& dc) override;
    void OnGeometryChanged() override;

private:
    shared_ptr<DIBits> m_pBackground;
    Text* m_pVersionText;
};

} // namespace UI
