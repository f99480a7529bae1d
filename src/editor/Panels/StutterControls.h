#pragma once

#include "editor/Panels/LockView.h"
#include "editor/Panels/Sweep.h"

namespace UI
{

class EffectView;
class NoteMatrix;
class PositionView;

/// Makes the controls of a stutter gesture in the editor view, and keeps those in step with the current gesture that
/// do not listen to the model themselves. The view owns them, and its layout file places them.
class StutterControls
{
public:
    StutterControls(Window& view, Model::Fractavo& model);

    void Refresh();
    void UpdateZevizevLengthControls();
    /// Dims the modules that are off, and disables their controls.
    void UpdateModuleLights();

    NoteMatrix* GetNoteMatrix() const { return m_pNoteMatrix; }

    // The ranges whose edits reach the view's slots
    static const ChoiceRange kStepTime;
    static const ChoiceRange kLeftDelayTime;
    static const ChoiceRange kRightDelayTime;

private:
    struct Module
    {
        EffectView* pHead;
        std::vector<Window*> controls;
    };

    struct ChoiceSlider
    {
        DoubleSlider* pSlider;
        const ChoiceRange* pRange;
    };

    void CreateSettings();
    void CreateRepeatModules();
    void CreateDelayModules();
    void CreatePositionModule();
    void CreateSoundModules();

    // Whatever is added belongs to the module that was begun last.
    void BeginModule(const char* name, const char* title, const GestureParamAddress& onSwitch);
    void Adopt(std::initializer_list<const char*> names);
    DoubleSliderGroup* AddSweep(const char* name, const char* label, const SweepBinding& binding,
                                const Scale& scale = {});
    void AddChoiceSweep(DoubleSliderGroup* pGroup, const ChoiceRange& range,
                        const std::vector<Model::ZevizevLength>& items);
    Readout* AddSingleSlider(const char* name, const char* label, const GestureParamAddress& address);
    void AddLockView(const char* name, LockView::Style style, const GestureParamAddress& address);

    Window& m_view;
    Model::Fractavo& m_model;
    Model::GestureManager& m_gestures;
    NoteMatrix* m_pNoteMatrix = nullptr;
    DoubleSlider* m_pZevizevLengthSlider = nullptr;
    std::vector<Module> m_modules;
    std::vector<ChoiceSlider> m_choiceSliders;
    std::vector<FractavoParamControl*> m_boundControls;
    std::vector<LockView*> m_lockViews;
    std::vector<PositionView*> m_positionViews;
};

} // namespace UI
