/*
 * Builds the editor's frame with no native parent view of its own and at the origin from the
 * parameters, and leads views to the plug-in's DSP set.
 */
#include "plugin/Editor/PluginFrame.h"

#include "plugin/Editor/MainPluginWindow.h"
#include "plugin/Plugin.h"

namespace UI
{

PluginFrame::PluginFrame(const MainWindowParams& params, const String& strName, const Rect& clientRect,
                         MainPluginWindow* pMainPluginWindow)
    : Frame(params.pCanvas, NativeView{}, nullptr, params.origin, strName, clientRect),
      m_pPlugin(params.pPlugin),
      m_pMainPluginWindow(pMainPluginWindow)
{}

DSP::PluginCoreDSPSet* PluginFrame::GetDSPSet() const
{
    return m_pPlugin->GetDSPSet();
}

} // namespace UI
