#pragma once

#include "Util/Text/String.h"

namespace Util
{

/// The host application's name for the user. Linux programs carry none, so it is that of the process.
String GetBundleDisplayName();

/// The host application's version. Linux programs carry none, so it is null.
String GetBundleVersion();

/// Null if the system does not tell.
String GetProcessName();
int GetProcessId();

/// Numbers the system releases that need special treatment. No Linux does, so it is 0.
int GetOSVersionIndex();

} // namespace Util
