#include "Util/System/Xdg.h"

#include "Util/Files/File.h"

#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace Util::Xdg
{
namespace
{

Dir IfAbsolute(const String& path)
{
    return path.StartsWith("/") ? Dir(path) : Dir();
}

Dir BelowHome(const String& relativePath)
{
    const Dir home = Home();
    return home.IsEmpty() ? home : Dir(home.GetPath() + relativePath);
}

Dir UserFolder(const char* variable, const char* defaultBelowHome)
{
    const Dir named = IfAbsolute(std::getenv(variable));
    return named.IsEmpty() ? BelowHome(defaultBelowHome) : named;
}

std::vector<Dir> SplitFolders(const String& list)
{
    std::vector<Dir> folders;
    for (const String& path : String::SplitAtChar(':', list))
    {
        if (const Dir folder = IfAbsolute(path); !folder.IsEmpty())
            folders.push_back(folder);
    }
    return folders;
}

std::vector<Dir> SystemFolders(const char* variable, const char* defaults)
{
    const std::vector<Dir> named = SplitFolders(std::getenv(variable));
    return named.empty() ? SplitFolders(defaults) : named;
}

/// The list is a shell script of lines such as XDG_DOCUMENTS_DIR="$HOME/Texts"; the last assignment holds.
String ReadUserDirsEntry(std::string_view assignment)
{
    const Dir config = ConfigHome();
    if (config.IsEmpty())
        return {};

    std::vector<unsigned char> bytes;
    try
    {
        bytes = File::ReadAll(config.GetPath() + "user-dirs.dirs");
    }
    catch (const Exception::FileIO&)
    {
        return {};
    }
    std::istringstream file(std::string(bytes.begin(), bytes.end()));
    std::string value;
    for (std::string line; std::getline(file >> std::ws, line);)
    {
        if (line.starts_with(assignment))
            std::istringstream(line.substr(assignment.size())) >> std::quoted(value);
    }
    return String(std::move(value));
}

} // namespace

Dir Home()
{
    return IfAbsolute(std::getenv("HOME"));
}

Dir ConfigHome()
{
    return UserFolder("XDG_CONFIG_HOME", ".config");
}

Dir DataHome()
{
    return UserFolder("XDG_DATA_HOME", ".local/share");
}

Dir Documents()
{
    const String homePrefix = "$HOME/";
    const String entry = ReadUserDirsEntry("XDG_DOCUMENTS_DIR=");
    const Dir named = entry.StartsWith(homePrefix) ? BelowHome(entry.Mid(homePrefix.GetLength())) : IfAbsolute(entry);

    // Naming the home folder itself is the desktop's way to say that there is none.
    return named.IsEmpty() || named.GetPath() == Home().GetPath() ? BelowHome("Documents") : named;
}

std::vector<Dir> ConfigFolders()
{
    return SystemFolders("XDG_CONFIG_DIRS", "/etc/xdg");
}

std::vector<Dir> DataFolders()
{
    return SystemFolders("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
}

} // namespace Util::Xdg
