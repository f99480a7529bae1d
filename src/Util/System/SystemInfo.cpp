#include "Util/System/SystemInfo.h"

#include "Util/Text/PlatformString.h"

#include <cerrno>
#include <unistd.h>

namespace Util
{

String GetBundleDisplayName()
{
    return GetProcessName();
}

String GetBundleVersion()
{
    return {};
}

String GetProcessName()
{
    return StringFromPlatformText(program_invocation_short_name);
}

int GetProcessId()
{
    return getpid();
}

int GetOSVersionIndex()
{
    return 0;
}

} // namespace Util
