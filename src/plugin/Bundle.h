#pragma once

#include "Util/Files/Dir.h"

/// The bundle that this code was loaded from.
Util::Dir GetModuleBundleFolder();

/// Loads the process's resource archive unless that has been done. Safe for instances that are made side by side.
void LoadBundleResources(const Util::Dir& bundleFolder);
