#pragma once

#include "ProductVersion.h"

#include <cstdint>

namespace Model
{

/// Of the binary state and of preset files. Every version from the oldest on has the same layout.
inline constexpr uint32_t kFormatVersion = 12;
inline constexpr uint32_t kOldestFormatVersion = 11;

/// Stored so that one can tell what wrote a file; no reader looks at them.
inline constexpr uint32_t kPluginVersion = ProductVersion::kNumber;
inline constexpr uint32_t kPluginBuild = ProductVersion::kBuild;

} // namespace Model
