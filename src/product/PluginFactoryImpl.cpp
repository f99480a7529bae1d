/*
 * Makes the product's effect and editor and hands each to the caller as its base type, which keeps
 * the concrete classes out of the header.
 */
#include "product/PluginFactoryImpl.h"

#include "editor/MainWindow.h"
#include "transform/Transform.h"

scoped_ptr<DSP::TransformBase> PluginFactoryImpl::CreateTransform(Plugin& plugin)
{
    return std::make_unique<DSP::Transform>(plugin);
}

scoped_ptr<UI::MainPluginWindow> PluginFactoryImpl::CreateMainWindow(const UI::MainWindowParams& params)
{
    return std::make_unique<UI::MainWindow>(params);
}
