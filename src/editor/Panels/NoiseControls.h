#pragma once

#include "DSP/Fractavo/Gesture/GestureRecord.h"
#include "UI/Core/Window.h"
#include "UI/Graphics/DIBits.h"
#include "Util/Object/uint_range.h"

#include <vector>

namespace Model
{
class Fractavo;
class GestureManager;
} // namespace Model

namespace UI
{

class DoubleSlider;
class FractavoComboBox;
class LockView;

/// The generator panel: the sound, timing and effects of a generator gesture. It lies over the editor view and lets
/// no mouse event through. It follows the current gesture whether it is shown or not.
class NoiseControls : public Window
{
    OBJECT(UI::NoiseControls, Window);

public:
    NoiseControls(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel);

    /// Asks the owner to hide the panel. None of the panel's own controls does.
    SIGNAL(sigCloseClicked);

    SLOT(slotLeftDelayTimeRangeChanged, const uint_range& range);
    SLOT(slotFlipLeftDelayTimeRange);
    SLOT(slotRightDelayTimeRangeChanged, const uint_range& range);
    SLOT(slotFlipRightDelayTimeRange);
    SLOT(slotCurrentGestureChanged, uint iGesture);
    SLOT(slotEnableParameterChanged, DSP::Fractavo::ElementType typeElement, uint iElement,
         DSP::ElementParamInfo::Type typeParam, uint iParam, float fValue);

    /// Updates the controls that do not listen to the model themselves.
    void RefreshFromCurrentGesture();

    void Paint(DrawContext& dc) override;
    bool OnMouseDown(const Point&, uint32_t) override { return true; }
    bool OnMouseUp(const Point&, uint32_t) override { return true; }
    bool OnRightMouseDown(const Point&, uint32_t) override { return true; }
    bool OnRightMouseUp(const Point&, uint32_t) override { return true; }
    bool OnMouseMove(const Point&, uint32_t) override { return true; }
    bool OnMouseWheel(const Point&, int, uint32_t) override { return true; }

private:
    /// A control that is enabled while its module is on.
    struct SwitchedControl
    {
        Window* pControl;
        DSP::Fractavo::GestureParamAddress moduleSwitch;
    };

    void CreateModules();
    void CreateComboBoxes();
    DoubleSlider* SetUpDelayTime(const char* pszGroup, const char* pszChangeSlot, const char* pszFlipSlot);
    void UpdateDelayTimeSliders();
    void UpdateEnabledStates();

    Model::Fractavo* m_pModel;
    Model::GestureManager& m_gestures;
    shared_ptr<DIBits> m_pBackground;
    std::vector<FractavoComboBox*> m_comboBoxes;
    std::vector<LockView*> m_lockViews;
    std::vector<SwitchedControl> m_switchedControls;
    DoubleSlider* m_pLeftDelayTime = nullptr;
    DoubleSlider* m_pRightDelayTime = nullptr;
};

} // namespace UI
