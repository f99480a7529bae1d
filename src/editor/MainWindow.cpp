/*
 * Puts the editor's content into the host's frame and ties its help requests to the manual. The
 * constructor only hands over the topic table and runs the update check; the view is made later,
 * when the base class calls CreateContentView.
 */
#include "editor/MainWindow.h"

#include "editor/Controls/ColourScheme.h"
#include "editor/FractavoView.h"
#include "editor/Updater.h"
#include "plugin/Editor/PluginFrame.h"
#include "plugin/Plugin.h"
#include "transform/DSPSet.h"

namespace UI
{

// Each number from 1000 to 1023 appears once. FractavoView refers to 1005 and 1006 by number, so
// entries may be moved but not renumbered.
constexpr MainWindow::HelpTopic kHelpTopics[] = {
    {1000, "Gestures_How.htm"},           {1001, "Quickstart_CakewalkSONAR.htm"},
    {1002, "Gestures_Overview.htm"},      {1003, "Quickstart_CockosReaper.htm"},
    {1004, "Introduction_Support.htm"},   {1005, "Quickstart_FirstSteps.htm"},
    {1006, "Introduction_Welcome.htm"},   {1007, "Quickstart_ImageLineFLStudio.htm"},
    {1008, "Module_BasicControls.htm"},   {1009, "Quickstart_MOTUDigitalPerformer.htm"},
    {1010, "Modules_BufferPosition.htm"}, {1011, "Quickstart_PT.htm"},
    {1012, "Modules_ColorEffects.htm"},   {1013, "Quickstart_PreSonusStudioOne.htm"},
    {1014, "Modules_GateWidth.htm"},      {1015, "Quickstart_SteinbergCubaseNuendo.htm"},
    {1016, "Modules_Generator.htm"},      {1017, "Settings_Options.htm"},
    {1018, "Modules_JumpPan.htm"},        {1019, "Zevizev_Matrix.htm"},
    {1020, "Quickstart_AbletonLive.htm"}, {1021, "Zevizev_Quantize.htm"},
    {1022, "Quickstart_AppleLogic.htm"},  {1023, "Zevizev_Zevizev.htm"},
};

MainWindow::MainWindow(const MainWindowParams& params) : MainPluginWindow(params)
{
    SetHelpTopics(kHelpTopics);
    Updater().CheckIfDue();
}

void MainWindow::CreateContentView()
{
    // Comes before the view is made, so that the fonts are there for its texts.
    RegisterFonts(*GetFrame()->GetCanvas());

    // The cast is unchecked: the frame's set must really be a DSP::DSPSet.
    Model::Fractavo* pModel = static_cast<DSP::DSPSet*>(GetFrame()->GetDSPSet())->GetModel();
    m_pView = new FractavoView(GetFrame(), nullptr, "Fractavo View", pModel, GetPlugin()->VersionString());
    FitViewToFrame();
    Connect(m_pView, "2sigLaunchHelp(uint)", this, "1slotLaunchHelp(uint)");
}

void MainWindow::FitViewToFrame()
{
    // Needs m_pView, so it may be called only after CreateContentView has made the view.
    m_pView->SetGeometry(GetFrame()->GetBounds());
}

} // namespace UI
