#pragma once

#include "UI/Widgets/Buttons/Button.h"

namespace UI
{

class DIBits;
class Text;

/// What a captioned button needs, with an optional label to its left. The label is a sibling. Subclasses paint.
class PushButton : public Button
{
    OBJECT(UI::PushButton, Button);

public:
    PushButton(Frame* pFrame, Window* pParent, const String& strName, const String& strCaption,
               const String& strLabel = String());

    void SetText(const String& strCaption);
    const String& GetText() const { return m_strCaption; }
    void SetTextColor(uint32_t uColor);
    /// Without one, the caption takes the window's colour.
    const checked_uint& GetTextColor() const { return m_textColor; }

    void SetLabelText(const String& strLabel);
    String GetLabelText() const;
    uint32_t GetLabelWidth() const;
    Text* GetLabel() const;

    /// Loads "<prefix>Normal.png" and "<prefix>Pressed.png"; an empty prefix drops both. Asks for no repaint.
    void SetImagePrefix(const String& strPrefix, bool bPressedImageForBoth = false);
    const shared_ptr<DIBits>& GetNormalImage() const { return m_pNormalImage; }
    const shared_ptr<DIBits>& GetPressedImage() const { return m_pPressedImage; }

    /// Pixels that a subclass may keep free around the caption.
    virtual int GetVerticalPadding() const { return kVerticalPadding; }
    virtual int GetHorizontalPadding() const { return kHorizontalPadding; }

    void OnShow() override;
    void OnHide() override;
    void OnGeometryChanged() override;

private:
    static constexpr int kVerticalPadding = 2;
    static constexpr int kHorizontalPadding = 5;

    String m_strCaption;
    WeakGuard<Text> m_pLabel;
    checked_uint m_textColor;
    shared_ptr<DIBits> m_pNormalImage;
    shared_ptr<DIBits> m_pPressedImage;
};

} // namespace UI
