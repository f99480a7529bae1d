#pragma once

#include "plugin/Editor/MainPluginWindow.h"

namespace UI
{

class FractavoView;

/// Fractavo's editor: the view in the host's window, and the manual's table of contents.
class MainWindow : public MainPluginWindow
{
    OBJECT(UI::MainWindow, MainPluginWindow);

public:
    explicit MainWindow(const MainWindowParams& params);

    void FitViewToFrame();

private:
    void CreateContentView() override;

    FractavoView* m_pView = nullptr;
};

} // namespace UI
