#include "plugin/PluginDefinition.h"

#include "UI/Core/StringTable.h"
#include "plugin/Bundle.h"

PluginDefinition::PluginDefinition() : m_pStringTable(std::make_shared<Util::StringTable>())
{
    LoadBundleResources(GetModuleBundleFolder());
}
