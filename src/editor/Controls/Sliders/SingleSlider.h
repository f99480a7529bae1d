#pragma once

#include "UI/Graphics/StretchableBits.h"
#include "UI/Widgets/Values/Slider.h"
#include "UI/Widgets/Values/ValueCurves.h"
#include "editor/Controls/Binding/FractavoParamControl.h"
#include "editor/Controls/Skin.h"

namespace UI
{

class Readout;

/// A linear slider for one float parameter, with one position to the pixel. A double click resets it.
class SingleSlider : public Slider, public FractavoParamControl
{
    OBJECT(UI::SingleSlider, Slider);

public:
    enum class Style
    {
        Normal,        ///< With a readout at its right end.
        Curve,         ///< Bends a sweep.
        GeneratorCurve ///< The same without a background.
    };

    SingleSlider(Frame* pFrame, Window* pParent, const String& strName, Style style, Model::Fractavo* pModel,
                 const ParamBinding& binding);

    SLOT(slotSliderChanged, uint uPos);
    SLOT(slotResetToDefault);
    SLOT(slotInlineEdited, const String& strText);

    /// Null for a curve slider.
    Readout* GetValueReadout() const { return m_pValueReadout; }

    Rect GetTrackRect() const override;
    uint32_t UpdateRangeFromTrack() override;
    void GetHandleExtent(int& before, int& after) const override;
    int PositionFromPoint(const Point& pos, bool bClamp) const override;

    void Paint(DrawContext& dc) override;
    void OnEnabledChanged(bool bEnabled) override;
    void OnGeometryChanged() override;
    bool OnMouseDoubleClick(const Point& pos, uint32_t uFlags) override;

private:
    struct Look;
    static const Look& LookOf(Style style);

    void ShowValue(float fValue) override;
    void ShowStoredValueInReadout();
    ValueRange GetValueRange() const;

    Style m_style;
    const Look& m_look;
    StretchableBits m_background;
    Image m_pHandle;
    Readout* m_pValueReadout = nullptr;
};

} // namespace UI
