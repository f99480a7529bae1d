/*
 * Derives the build and bundle paths from one compile-time macro.
 */
#include "Support/Common/BuildPaths.h"

namespace Testing
{

std::string BuildFolder()
{
    return FRACTAVO_BUILD_DIR;
}

std::string BundleFolder()
{
    return BuildFolder() + "/Fractavo.lv2";
}

} // namespace Testing
