/*
 * Shows the greeting picture with its two buttons and a check box. Yes and No both end in
 * sigDismissed, with true or false for the help, and the owner can then read IsHideChecked to
 * learn whether to greet again.
 */
#include "editor/Panels/IntroductionView.h"

#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "editor/Controls/Buttons/FractavoCheckBox.h"
#include "editor/Controls/Buttons/FractavoPushButton.h"

namespace UI
{
namespace
{

/// The check box and its caption, which is part of the picture.
constexpr Rect kHideArea{200, 369, 280, 312};

} // namespace

IntroductionView::IntroductionView(Frame* pFrame, Window* pParent, const String& strName)
    : Window(pFrame, pParent, strName),
      m_pBackground(PNG::LoadResourceBitmap("UI/png/Introduction/Introduction_Background.png")),
      m_pHideCheckBox(new FractavoCheckBox(pFrame, this, "Hide CheckBox", Skin::Stutter, "", nullptr, {}))
{
    // The buttons are not kept as members, as nothing here needs them once they are connected.
    auto* pYes = new FractavoPushButton(pFrame, this, "Yes Button", FractavoPushButton::Style::Gray, "Yes");
    auto* pNo = new FractavoPushButton(pFrame, this, "No Button", FractavoPushButton::Style::Gray, "No");
    Connect(pYes, "2sigClicked()", this, "1slotYesClicked()");
    Connect(pNo, "2sigClicked()", this, "1slotNoClicked()");

    Resize(*this, DIBits::SizeOf(m_pBackground));
    // The layout is loaded by name after the children exist, since it is to place them.
    SetDesignRole(DesignRole::LayoutOwner);
    SetLayoutName("IntroductionView");
    LoadLayout();
}

bool IntroductionView::IsHideChecked() const
{
    return m_pHideCheckBox->IsChecked();
}

void IntroductionView::Paint(DrawContext& dc)
{
    DIBits::DrawAt(m_pBackground, dc, {}, GetPaintAlpha());
    Window::Paint(dc);
}

bool IntroductionView::OnMouseDown(const Point& pos, uint32_t)
{
    // The caption is no control of its own, so a press on it is caught here and toggles the box.
    // Presses elsewhere count as handled too, but change nothing.
    if (kHideArea.Contains(pos))
        m_pHideCheckBox->SetChecked(!IsHideChecked());
    return true;
}

} // namespace UI
