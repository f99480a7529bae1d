#pragma once

#include "Util/Object/Pointers.h"
#include "Util/Text/String.h"

class Plugin;
class PluginDefinition;

namespace DSP
{
class TransformBase;
}

namespace UI
{
class MainPluginWindow;
struct MainWindowParams;
} // namespace UI

/// All that makes the generic instance a particular product: an identity, an effect and an editor.
class PluginFactory
{
public:
    virtual ~PluginFactory() = default;

    virtual const PluginDefinition* GetDefinition() const = 0;
    virtual scoped_ptr<DSP::TransformBase> CreateTransform(Plugin& plugin) = 0;
    /// Null for a product without an editor.
    virtual scoped_ptr<UI::MainPluginWindow> CreateMainWindow(const UI::MainWindowParams& params) = 0;
};

/// The factories of the process, by plug-in name with its options. They live until it ends. Any thread.
class PluginFactoryRegistry
{
public:
    using FactoryMaker = scoped_ptr<PluginFactory> (*)();

    /// Says how to make the factory for a name that has none yet. It must be called before the first lookup.
    static void SetFactoryMaker(FactoryMaker maker);

    /// Never null: no name is refused.
    static PluginFactory* Find(const String& name);
    static const PluginDefinition* GetDefinition(const String& name) { return Find(name)->GetDefinition(); }
};
