/*
 * Finds the module's bundle folder, and loads the shared resource archive under a lock so that
 * simultaneous callers take turns.
 */
#include "plugin/Bundle.h"

#include "Util/Files/ResourceArchive.h"
#include "Util/System/SpecialFolders.h"

#include <mutex>

Util::Dir GetModuleBundleFolder()
{
    return Util::Dir(Util::GetModuleFolder(Util::ModuleFolder::Bundle));
}

void LoadBundleResources(const Util::Dir& bundleFolder)
{
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);
    ResourceArchive::Instance().Load(bundleFolder);
}
