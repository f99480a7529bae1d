#pragma once

#include <cstdint>

namespace UI
{

/// The windowing system's handle for the view that shows a frame; 0 is none.
using NativeView = uintptr_t;

} // namespace UI
