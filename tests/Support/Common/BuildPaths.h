#pragma once

#include <string>

namespace Testing
{

/// The folder of the preset that built these tests, without a closing slash.
std::string BuildFolder();

/// The plug-in bundle inside the build folder, without a closing slash.
std::string BundleFolder();

} // namespace Testing
