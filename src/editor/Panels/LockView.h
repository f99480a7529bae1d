#pragma once

#include "DSP/Fractavo/Gesture/GestureRecord.h"
#include "UI/Core/Window.h"
#include "UI/Graphics/DIBits.h"

namespace Model
{
class Fractavo;
}

namespace UI
{

class Bitmap;
class FractavoCheckBox;

/// The strip behind an effect's left and right controls. It carries the switch that links the two sides, and lights
/// up while they are linked. It does not listen to the model: its owner calls Refresh.
class LockView : public Window
{
    OBJECT(UI::LockView, Window);

public:
    enum class Style
    {
        Small,
        Large,
        Generator,
        DelayBandpass
    };

    /// `uParam` is the element's bool parameter that holds the link.
    LockView(Frame* pFrame, Window* pParent, const String& strName, Style style, Model::Fractavo* pModel,
             DSP::Fractavo::ElementType elementType, uint32_t uElement, uint32_t uParam);

    SLOT(slotLockToggled) { Refresh(); }

    void Refresh();
    bool IsLocked() const;

    void Paint(DrawContext& dc) override;
    void OnEnabledChanged(bool bEnabled) override;
    void OnGeometryChanged() override;

private:
    Style m_style;
    FractavoCheckBox* m_pCheckBox = nullptr;
    Bitmap* m_pLabel = nullptr;
    shared_ptr<DIBits> m_pLitBackground;
    shared_ptr<DIBits> m_pUnlitBackground;
};

} // namespace UI
