#pragma once

#include "UI/Core/Frame.h"

class Plugin;

namespace DSP
{
class PluginCoreDSPSet;
}

namespace UI
{

class MainPluginWindow;
struct MainWindowParams;

/// The editor's frame. Through it, views reach the instance whose editor they are.
class PluginFrame : public Frame
{
    OBJECT(UI::PluginFrame, Frame);

public:
    PluginFrame(const MainWindowParams& params, const String& strName, const Rect& clientRect,
                MainPluginWindow* pMainPluginWindow);

    SIGNAL(sigPostUndoEvent, const String& strDescription);

    Plugin* GetPlugin() const { return m_pPlugin; }
    MainPluginWindow* GetMainPluginWindow() const { return m_pMainPluginWindow; }
    DSP::PluginCoreDSPSet* GetDSPSet() const;

private:
    Plugin* m_pPlugin;
    MainPluginWindow* m_pMainPluginWindow;
};

} // namespace UI
