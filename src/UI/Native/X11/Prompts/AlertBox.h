#pragma once

#include "UI/Native/MessageBox.h"
#include "UI/Native/X11/Prompts/Dialog.h"

namespace UI::Native::X11
{

/// A message with a badge for its style, and a row of buttons. The title is left to the window manager.
class AlertBox final : public Dialog
{
public:
    AlertBox(shared_ptr<Desktop> pDesktop, const Alert& alert);

    /// The index of the button that was chosen.
    size_t Run();

private:
    void PaintBackdrop(const Painter& painter) override;
    void OnAccept() override { Choose(0); }

    void Choose(size_t uButton);
    int GetTextHeight() const;

    Alert m_alert;
    Font m_badgeFont;
    std::vector<String> m_lines;
    size_t m_uAnswer;
};

} // namespace UI::Native::X11
