#include "product/PluginFactoryImpl.h"

#include "plugin/Editor/MainPluginWindow.h"
#include "transform/Transform.h"

scoped_ptr<DSP::TransformBase> PluginFactoryImpl::CreateTransform(Plugin& plugin)
{
    return std::make_unique<DSP::Transform>(plugin);
}

scoped_ptr<UI::MainPluginWindow> PluginFactoryImpl::CreateMainWindow(const UI::MainWindowParams& /*params*/)
{
    return nullptr;
}
