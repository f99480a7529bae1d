#pragma once

#include <fractavo/fractavo.h>

#include <memory>
#include <string>

namespace Host
{

/// The loaded core of one bundle. It must outlive the instances made from it.
class Core
{
public:
    /// Loads the bundle's core; throws std::runtime_error if that fails.
    explicit Core(std::string bundleFolder);

    /// For a core that is linked into the program.
    Core(std::string bundleFolder, FractavoEntry entry);

    FractavoStatus Call(FractavoOpcode opcode, FractavoThread thread, void* instance, void* record) const noexcept;

    FractavoDescription Describe() const;
    const std::string& BundleFolder() const { return m_bundleFolder; }

    static constexpr char kPluginName[] = "Fractavo";

private:
    std::string m_bundleFolder;
    std::shared_ptr<void> m_pLibrary;
    FractavoEntry m_entry = nullptr;
};

} // namespace Host
