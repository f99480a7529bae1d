#include "plugin/PluginCore.h"

#include "plugin/PluginDefinition.h"
#include "plugin/PluginFactory.h"

namespace
{

checked_value<Language::LanguageIndex> FindLanguageOption(const String& pluginName)
{
    const String prefix = "Lang:";
    for (const String& option : String::SplitAtChar('|', pluginName))
    {
        if (!option.StartsWith(prefix, String::Case::Insensitive))
            continue;
        const Language::LanguageIndex language = languageIndexFromCode(option.Mid(prefix.GetLength()));
        if (language == Language::LanguageIndex::Other)
            break;
        return language;
    }
    return {};
}

} // namespace

PluginCore::PluginCore(const CreateParams& params)
    : HostCallbacks(params.hostCallback, params.hostContext),
      m_strPluginName(params.pluginName),
      m_languageOption(FindLanguageOption(params.pluginName)),
      m_definition(*PluginFactoryRegistry::GetDefinition(params.pluginName)),
      m_strBundleFolder(params.bundleFolder),
      m_uHostFormat(params.hostFormat)
{}

String PluginCore::GetIdentifier() const
{
    return String("%1.%2").Arg(m_definition.GetPreferencesDomain()).Arg(m_definition.GetProductName());
}

bool PluginCore::CompareState(std::span<const uint8_t> /*chunk*/, bool* pEqual, float /*tolerance*/)
{
    *pEqual = false;
    return true;
}
