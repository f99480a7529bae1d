#pragma once

#include "UI/Widgets/Buttons/Button.h"

namespace UI
{

class Text;

/// A button that the user can select but not unselect: the owner does that for the rest of the group. Its label is a
/// sibling. Subclasses paint the square at the left.
class RadioButton : public Button
{
    OBJECT(UI::RadioButton, Button);

public:
    RadioButton(Frame* pFrame, Window* pParent, const String& strName, const String& strLabel);

    /// After sigToggled.
    SIGNAL(sigUserToggled);
    SIGNAL(sigToggled);
    SLOT(slotToggle) { UserSelect(); }

    void SetChecked(bool bChecked);
    bool IsChecked() const { return m_bSelected; }
    void UserSelect();

    void SetLabelText(const String& strLabel);
    String GetLabelText() const;
    Text* GetLabel() const;
    /// Downwards.
    void SetLabelOffset(int offset);
    void SetLabelGap(uint32_t uGap);
    /// Widens the window to cover the label.
    void FitToLabel();

    void OnShow() override;
    void OnHide() override;
    void OnEnabledChanged(bool bEnabled) override;
    void OnAlphaChanged(uint8_t alpha) override;
    void OnGeometryChanged() override;

private:
    static constexpr uint32_t kDefaultLabelGap = 4;

    bool m_bSelected = false;
    WeakGuard<Text> m_pLabel;
    int m_labelOffset = 0;
    uint32_t m_uLabelGap = kDefaultLabelGap;
};

} // namespace UI
