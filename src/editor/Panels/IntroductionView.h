#pragma once

#include "UI/Core/Window.h"
#include "UI/Graphics/DIBits.h"

namespace UI
{

class FractavoCheckBox;

/// Greets a new user and offers the help. It only reports the answer: its owner hides it and remembers the wish.
class IntroductionView : public Window
{
    OBJECT(UI::IntroductionView, Window);

public:
    IntroductionView(Frame* pFrame, Window* pParent, const String& strName);

    SIGNAL(sigDismissed, bool bShowHelp);
    SLOT(slotYesClicked) { sigDismissed(true); }
    SLOT(slotNoClicked) { sigDismissed(false); }

    /// Whether the user asked not to be greeted again.
    bool IsHideChecked() const;

    void Paint(DrawContext& dc) override;
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;

private:
    shared_ptr<DIBits> m_pBackground;
    FractavoCheckBox* m_pHideCheckBox;
};

} // namespace UI
