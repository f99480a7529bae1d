#pragma once

#include <string>

namespace Testing
{

/// The root of the checkout, without a closing slash.
std::string SourceFolder();

/// The folder of the preset that built these tests, without a closing slash.
std::string BuildFolder();

/// The plug-in bundle inside the build folder, without a closing slash.
std::string BundleFolder();

} // namespace Testing
