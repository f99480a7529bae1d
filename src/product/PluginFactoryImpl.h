#pragma once

#include "plugin/PluginFactory.h"
#include "product/PluginDefinitionImpl.h"

/// Puts Fractavo together: its identity, its effect and its editor.
class PluginFactoryImpl final : public PluginFactory
{
public:
    const PluginDefinition* GetDefinition() const override { return &m_definition; }
    scoped_ptr<DSP::TransformBase> CreateTransform(Plugin& plugin) override;
    scoped_ptr<UI::MainPluginWindow> CreateMainWindow(const UI::MainWindowParams& params) override;

private:
    PluginDefinitionImpl m_definition;
};
