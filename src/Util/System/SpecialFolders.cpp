#include "Util/System/SpecialFolders.h"

#include "Util/Files/Path.h"
#include "Util/System/Xdg.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>

namespace Util
{
namespace
{

constexpr const char* kInstalledMarker = "Qvortex/Fractavo/Noise/";

/// Empty if the loader does not know it.
constinit char modulePath[PATH_MAX] = {};

// At load, because the loader may know us by a relative path and the host may change its working folder.
[[gnu::constructor]] void LocateModule()
{
    Dl_info module{};
    if (!dladdr(modulePath, &module) || !module.dli_fname || !realpath(module.dli_fname, modulePath))
        modulePath[0] = '\0';
}

} // namespace

String GetModuleFolder(ModuleFolder which)
{
    if (modulePath[0] == '\0')
        return "~";

    // The module is <bundle>/Contents/Linux/<name>.so.
    const Dir bundle = Dir(Path::GetFolder(modulePath)).GetParent().GetParent();
    return Path::ToNative(which == ModuleFolder::Bundle ? bundle : bundle.GetParent());
}

Dir GetUserAppSupportFolder()
{
    const Dir folder = Xdg::DataHome();
    return folder.IsEmpty() ? Xdg::DataFolders().front() : folder;
}

Dir GetSystemAppSupportFolder()
{
    std::vector<Dir> folders = Xdg::DataFolders();
    folders.insert(folders.begin(), GetUserAppSupportFolder());
    for (const Dir& folder : folders)
    {
        if (Dir(folder.GetPath() + kInstalledMarker).Exists())
            return folder;
    }
    return Dir(GetModuleFolder(ModuleFolder::Bundle) + "Contents/Support");
}

Dir GetDocumentsFolder()
{
    return Xdg::Documents();
}

Dir GetRootFolder()
{
    return Dir("/");
}

} // namespace Util
