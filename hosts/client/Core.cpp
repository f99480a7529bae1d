/*
 * Loads a bundle's core with dlopen and passes requests on to the one entry function found in it.
 * The loading constructor either finds that entry or throws. Call then adds the category to what
 * it is given, and Describe is such a call without an instance.
 */
#include "client/Core.h"

#include <dlfcn.h>

#include <algorithm>
#include <stdexcept>

namespace Host
{

Core::Core(std::string bundleFolder) : m_bundleFolder(std::move(bundleFolder))
{
    const std::string path = m_bundleFolder + "/Contents/Linux/Fractavo.so";
    void* pLibrary = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!pLibrary)
        throw std::runtime_error(dlerror());
    // Owned from here on, so a throw below still closes the library. Copies of a Core share it,
    // and the last one closes it.
    m_pLibrary.reset(pLibrary, dlclose);

    m_entry = reinterpret_cast<FractavoEntry>(dlsym(pLibrary, FRACTAVO_ENTRY_NAME));
    if (!m_entry)
        throw std::runtime_error(path + ": not a Fractavo core");
}

Core::Core(std::string bundleFolder, FractavoEntry entry) : m_bundleFolder(std::move(bundleFolder)), m_entry(entry) {}

FractavoStatus Core::Call(FractavoOpcode opcode, FractavoThread thread, void* instance, void* record) const noexcept
{
    return static_cast<FractavoStatus>(m_entry(FRACTAVO_CATEGORY, opcode, thread, instance, record));
}

FractavoDescription Core::Describe() const
{
    FractavoDescription description{};
    FractavoDescribeRequest request{.description = &description};
    // The nine characters copied include the terminating null.
    std::ranges::copy(kPluginName, request.pluginName);
    if (Call(FRACTAVO_OP_DESCRIBE, FRACTAVO_THREAD_UI, nullptr, &request) != FRACTAVO_OK)
        throw std::runtime_error("the core could not describe itself");
    return description;
}

} // namespace Host
