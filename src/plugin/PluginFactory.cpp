#include "plugin/PluginFactory.h"

#include <map>
#include <mutex>

namespace
{

struct Registry
{
    std::mutex mutex;
    PluginFactoryRegistry::FactoryMaker maker = nullptr;
    std::map<String, scoped_ptr<PluginFactory>> factories;
};

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

void PluginFactoryRegistry::SetFactoryMaker(FactoryMaker maker)
{
    Registry& registry = GetRegistry();
    const std::scoped_lock lock(registry.mutex);
    registry.maker = maker;
}

PluginFactory* PluginFactoryRegistry::Find(const String& name)
{
    Registry& registry = GetRegistry();
    const std::scoped_lock lock(registry.mutex);
    scoped_ptr<PluginFactory>& pFactory = registry.factories[name];
    if (!pFactory)
        pFactory = registry.maker();
    return pFactory.get();
}
