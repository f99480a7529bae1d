#pragma once

#include "editor/Controls/Sliders/DoubleSlider.h"

namespace UI
{

class SingleSlider;

/// The framed box of one swept setting: a labelled tab, the range, and below it the curve that bends the sweep.
/// It follows the current gesture by itself, and offers the range operations on a right click.
class DoubleSliderGroup : public Window
{
    OBJECT(UI::DoubleSliderGroup, Window);

public:
    enum class Style
    {
        Zevizev,
        GeneratorNormal,
        GeneratorModule
    };

    DoubleSliderGroup(Frame* pFrame, Window* pParent, const String& strName, Style style, Image pLabel,
                      Model::Fractavo* pModel, const SweepBinding& binding);

    /// In index mode, where only the owner knows what the range is stored in.
    SIGNAL(sigRequestRangeFlip);
    SLOT(slotCurrentGestureChanged, uint /*iGesture*/) { Refresh(); }

    DoubleSlider* GetDoubleSlider() const { return m_pDoubleSlider; }
    SingleSlider* GetCurveSlider() const { return m_pCurveSlider; }

    void Refresh();
    /// Adds a second tab at the top right. For the Zevizev style only.
    void UseRightTab();
    /// Shows the curve alone, for a range that another view edits.
    void ShowCurve(bool bShow);

    void Paint(DrawContext& dc) override;
    void OnEnabledChanged(bool bEnabled) override;
    void OnGeometryChanged() override;
    bool OnRightMouseDown(const Point& pos, uint32_t uFlags) override;

private:
    void FlipRange();

    Model::Fractavo* m_pModel;
    Style m_style;
    Image m_pLabel;
    Image m_pBottom;
    Image m_pRightTab;
    StretchableBits m_tab;
    bool m_bShowingCurve = false;
    DoubleSlider* m_pDoubleSlider = nullptr;
    SingleSlider* m_pCurveSlider = nullptr;
};

} // namespace UI
