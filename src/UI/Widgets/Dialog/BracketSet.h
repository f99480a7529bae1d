#pragma once

#include "UI/Core/Window.h"

namespace UI
{

struct AnimationOptions;
class Text;

/// Marks a group of controls with a bracket at either side and a caption on the top edge. The caption is a sibling.
class BracketSet : public Window
{
    OBJECT(UI::BracketSet, Window);

public:
    BracketSet(Frame* pFrame, Window* pParent, const String& strName, const String& strCaption);

    String GetCaption() const;
    void SetCaption(const String& strCaption);
    void SetCaptionFont(uint32_t uFont);

    /// The brackets part from the centre line as they fade in, and close on it as they fade out.
    void AnimateBracketIn(const AnimationOptions& timing);
    void AnimateBracketOut(const AnimationOptions& timing);
    void AnimateCaptionIn(const AnimationOptions& timing);
    void AnimateCaptionOut(const AnimationOptions& timing);

    void Paint(DrawContext& dc) override;
    void OnShow() override;
    void OnHide() override;
    void OnGeometryChanged() override;
    void OnColorChanged(uint32_t uColor) override;

private:
    Rect GetCentreColumn() const { return Rect::FromXYWH(GetWidth() / 2, 0, 1, GetHeight()); }

    Window* m_pBracketWindow;
    WeakGuard<Text> m_pCaption;
};

/// A hidden child that carries the brackets' rectangle and alpha, so that the two can be animated.
class BracketSetWindow : public Window
{
    OBJECT(UI::BracketSetWindow, Window);

public:
    explicit BracketSetWindow(BracketSet* pBracketSet);

    void OnGeometryChanged() override { GetParent()->Invalidate(); }
    void OnAlphaChanged(uint8_t /*alpha*/) override { GetParent()->Invalidate(); }
};

} // namespace UI
