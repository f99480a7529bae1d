#pragma once

#include "Model/MidiMonitor.h"
#include "UI/Core/Window.h"
#include "UI/Graphics/DIBits.h"

namespace UI
{

class FractavoComboBox;
class FractavoPushButton;

/// The settings that hold for every preset and project: the two MIDI assignments, the global filter's style and the
/// update interval. It keeps none of them itself.
class SettingsView : public Window
{
    OBJECT(UI::SettingsView, Window);

public:
    SettingsView(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel);

    SLOT(slotMidiLearningChanged, Model::MidiLearning learning);
    SLOT(slotGlobalFilterItemSelected, uint iItem);
    SLOT(slotHijackItemSelected, uint iItem);
    SLOT(slotUpdateFrequencyItemSelected, uint iInterval) { StoreUpdateInterval(iInterval); }
    SLOT(slotGlobalFilterStyleSelected, uint iStyle);
    SLOT(slotLearnGlobalFilterClicked) { ToggleLearning(Model::MidiLearning::GlobalFilter); }
    SLOT(slotLearnHijackClicked) { ToggleLearning(Model::MidiLearning::TimelineOverride); }
    SLOT(slotCheckForUpdatesClicked) { LaunchUpdater(); }

    /// Shows the assignments, which of them is being learnt, and the filter's style.
    void Refresh();

    void Paint(DrawContext& dc) override;
    /// Only a press on the picture is kept from the windows beneath.
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseUp(const Point&, uint32_t) override { return true; }
    bool OnRightMouseDown(const Point&, uint32_t) override { return true; }
    bool OnRightMouseUp(const Point&, uint32_t) override { return true; }
    bool OnMouseMove(const Point&, uint32_t) override { return true; }
    bool OnMouseWheel(const Point&, int, uint32_t) override { return true; }

private:
    void CreateComboBoxes();
    FractavoComboBox* CreateComboBox(const char* pszName, const char* pszSlot);
    FractavoPushButton* CreateButton(const char* pszName, const char* pszCaption, const char* pszSlot);
    void FillLearnableCombo(FractavoComboBox* pComboBox) const;
    void ToggleLearning(Model::MidiLearning learning);
    static void StoreUpdateInterval(uint32_t uInterval);
    static void LaunchUpdater();

    Model::Fractavo* m_pModel;
    Model::MidiMonitor* m_pMidiMonitor;
    shared_ptr<DIBits> m_pBackground;
    FractavoComboBox* m_pGlobalFilterComboBox = nullptr;
    FractavoComboBox* m_pHijackComboBox = nullptr;
    FractavoComboBox* m_pStyleComboBox = nullptr;
    FractavoPushButton* m_pGlobalFilterButton = nullptr;
    FractavoPushButton* m_pHijackButton = nullptr;
};

} // namespace UI
