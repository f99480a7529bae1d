// Paths are joined by concatenation throughout: String::Arg would take a "%2" in a folder's name for a placeholder.

#include "UI/Native/MessageBox.h"
#include "Util/Files/File.h"
#include "Util/Files/Path.h"
#include "Util/System/SpecialFolders.h"
#include "plugin/Bundle.h"
#include "plugin/Plugin.h"
#include "plugin/PluginDefinition.h"

namespace
{

constexpr char kPresetFolderKey[] = "PresetFolder";
constexpr char kDefaultLanguage[] = "en";
constexpr char kFullPathMark[] = "%FULLPATH%";
constexpr char kDocumentsMark[] = "%USERDOCS%";
constexpr char kLanguageMark[] = "%LANGUAGE";

// The format's number is the place in the list, so the order must stay: 0 gives "SA", 11 gives
// "VST3", and 12 or more gives "?".
const char* HostFormatName(uint32_t format)
{
    constexpr const char* kNames[] = {"SA",  "DX",     "VST",    "RTAS", "AS",  "TDM",
                                      "AAX", "AAX-AS", "AAX-TI", "AU",   "MAS", "VST3"};
    return format < std::size(kNames) ? kNames[format] : "?";
}

// Ends in a slash, so callers append a name directly.
String MakersSystemFolder(const PluginDefinition& definition)
{
    return Util::Path::ToNative(Util::GetSystemAppSupportFolder()) + definition.GetMakerName() + "/";
}

String DefaultPresetFolder(const Plugin& plugin)
{
    // Asking for this folder also tries to create it, even when the template below decides on
    // another place.
    const String supportFolder = Util::Path::ToNative(plugin.GetProductSupportFolder());

    const PluginDefinition& definition = plugin.GetDefinition();
    const String pattern = definition.GetPresetFolderTemplate();
    // A mark counts only at the very start of the template. The documents mark is tried first,
    // then the full path mark.
    if (pattern.StartsWith(kDocumentsMark))
        return pattern.Replace(kDocumentsMark, Util::Path::ToNative(Util::GetDocumentsFolder()));
    if (pattern.StartsWith(kFullPathMark))
        return pattern.Replace(kFullPathMark, "");
    // A template without a mark is relative to the maker's folder, and is used only if the
    // definition names a folder too. Otherwise the product's support folder is the base.
    if (!pattern.IsEmpty() && !definition.GetFolderName().IsEmpty())
        return MakersSystemFolder(definition) + definition.GetFolderName() + "/" + pattern;
    return supportFolder + "\\Presets\\";
}

} // namespace

String Plugin::VersionString() const
{
    const PluginDefinition& definition = GetDefinition();
    return String("v%1.%1.").Arg(definition.GetVersionText()).Arg(definition.GetBuildNumber()) + "Linux64." + "Intel." +
           HostFormatName(GetHostFormat());
}

String Plugin::GetLanguage() const
{
    const String code = m_settings.GetString("Lang", kDefaultLanguage);
    // A stored code that maps to no known language is answered with the default, while the setting
    // itself stays as it is.
    return languageIndexFromCode(code) == Language::LanguageIndex::Other ? kDefaultLanguage : code;
}

// Takes the definition's full path if there is one, and otherwise its help path with the language
// filled in. An empty result means that the definition names no help. The file need not exist;
// LaunchHelp checks that.
String Plugin::FindHelpFile() const
{
    const PluginDefinition& definition = GetDefinition();
    if (const String fullPath = definition.GetHelpFullPath(); !fullPath.IsEmpty())
        return Util::Path::AbsolutePath(fullPath);

    const String path = definition.GetHelpPath().Replace(kLanguageMark, GetLanguage());
    if (path.IsEmpty())
        return {};
    if (path.StartsWith(kFullPathMark))
        return Util::Path::AbsolutePath(path.Replace(kFullPathMark, ""));
    // Without a mark the path is relative, and is resolved against the maker's system folder.
    return Util::Path::AbsolutePath(Util::Dir(MakersSystemFolder(definition)), path);
}

// Tries to open the help and explains a failure only while the editor is open, since the message
// box needs its view. The result tells whether the file was found, not whether it was opened.
bool Plugin::LaunchHelp(checked_uint page, std::span<const Util::HelpPage> pages)
{
    // In the message, %1 stands for the file's path and %2 for the product's display name.
    struct Problem
    {
        const char* title;
        const char* message;
        UI::Native::AlertStyle style;
    };
    static constexpr Problem kMissing{
        "Help Not Found", "The help file (%1) was not found. Please reinstall %2 in order to access its help file.",
        UI::Native::AlertStyle::Critical};
    // A minimal desktop may have no opener at all; the file is there to be opened by hand.
    static constexpr Problem kNoOpener{"Help Not Opened",
                                       "The help could not be opened in your browser, because xdg-open is not "
                                       "installed. You can open the help file (%1) yourself.",
                                       UI::Native::AlertStyle::Warning};

    const String path = FindHelpFile();
    const bool bFound = !path.IsEmpty() && Util::File(path).Exists();
    if (bFound && Util::OpenHelpPage(this, path, page, pages))
        return true;

    if (IsEditorOpen())
    {
        const Problem& problem = bFound ? kNoOpener : kMissing;
        // The name goes in by plain replacement and the path last through Arg, so a "%2" in the
        // path is never searched for. A text without %2 passes through unchanged.
        const String message = String(problem.message).Replace("%2", GetDefinition().GetDisplayName());
        UI::Native::MessageBoxOK(GetEditorView(), problem.title, message.Arg(Util::Path::ToNativeFile(path)),
                                 problem.style);
    }
    return bFound;
}

// Tries to create the folder on each call. A file error is swallowed, so callers may get a path
// that does not exist and must cope with that when they use it.
Util::Dir Plugin::GetProductSupportFolder() const
{
    const PluginDefinition& definition = GetDefinition();
    Util::Dir folder(Util::Path::ToNative(Util::GetUserAppSupportFolder()) + definition.GetMakerName() + "/" +
                     definition.GetProductName());
    try
    {
        folder.Create(true);
    }
    catch (const Util::Exception::FileIO&) // NOLINT(bugprone-empty-catch): the effect plays without it
    {}
    return folder;
}

Util::Dir Plugin::GetBundleFolder() const
{
    return GetModuleBundleFolder();
}

void Plugin::SetPresetFolder(const String& folder)
{
    // Stored without a check; ResolvePresetFolder tests the folder each time it is read.
    m_settings.SetString(kPresetFolderKey, folder);
}

// Uses the stored folder only while it exists. The setting is not cleared otherwise, so a folder
// on a drive that is absent for now is chosen again once the drive is back. The fallback is
// returned without a test for existence.
String ResolvePresetFolder(Plugin& plugin)
{
    const String fallback = DefaultPresetFolder(plugin);
    const Util::Dir chosen(plugin.GetSettings().GetString(kPresetFolderKey, fallback));
    return !chosen.IsEmpty() && chosen.Exists() ? Util::Path::ToNative(chosen) : fallback;
}
