#include "DSP/Toolbox/Offline/OfflineRenderer.h"
#include "UI/Accessibility/AccessibilityServerRootImpl.h"
#include "UI/Design/Design.h"
#include "UI/Native/X11/InstallX11Platform.h"
#include "editor/Controls/ColourScheme.h"
#include "plugin/PluginCore.h"
#include "product/PluginFactoryImpl.h"

#include <mutex>

namespace
{

/// Fills in what the lower layers leave to the product. Nothing here opens a display or a file.
void InstallProduct()
{
    DSP::OfflineRenderer::Install();
    UI::FrameDesigner::SetFactory(UI::Design::Create);
    UI::Accessibility::AccessibilityServerRootImpl::Install();
    UI::Native::InstallX11Platform();
    UI::InstallProductHooks();
    PluginFactoryRegistry::SetFactoryMaker(
        []() -> scoped_ptr<PluginFactory> { return std::make_unique<PluginFactoryImpl>(); });
}

} // namespace

[[gnu::visibility("default")]] uint32_t PluginCoreCallback(uint32_t category, uint32_t opcode, uint32_t thread,
                                                           void* instance, void* record)
{
    // Every other opcode needs an instance, and so comes later.
    if (opcode == FRACTAVO_OP_DESCRIBE || opcode == FRACTAVO_OP_CREATE)
    {
        static std::once_flag installed;
        std::call_once(installed, InstallProduct);
    }
    return PluginCore::Dispatch(category, opcode, thread, instance, record);
}
