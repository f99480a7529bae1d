/*
 * Registers the X11 factory and clipboard; the factory is static because SetInstance is given only
 * its address, which must stay valid.
 */
#include "UI/Native/X11/InstallX11Platform.h"

#include "UI/Native/PlatformSupportFactory.h"
#include "UI/Native/X11/PlatformSupportFactoryX11.h"
#include "UI/Native/X11/Transfer/ClipboardX11.h"

namespace UI::Native
{

void InstallX11Platform()
{
    static PlatformSupportFactoryX11 platform;
    PlatformSupportFactory::SetInstance(&platform);
    Util::Clipboard::SetBackend(std::make_shared<ClipboardX11>());
}

} // namespace UI::Native
