#pragma once

#include "Util/Files/Dir.h"

namespace Util
{

enum class ModuleFolder
{
    HoldingBundle,
    Bundle
};

/// The bundle that this code was loaded from, or the folder that holds it, with a closing slash; "~" if that is
/// unknown.
String GetModuleFolder(ModuleFolder which);

/// The user's data folder; without one, that of the system.
Dir GetUserAppSupportFolder();

/// The data folder in which our sounds and help are installed; if there is none, the support folder of the bundle.
Dir GetSystemAppSupportFolder();

/// Empty if the user has no home folder.
Dir GetDocumentsFolder();

Dir GetRootFolder();

} // namespace Util
