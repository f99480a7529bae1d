#pragma once

#include "Util/Object/Pointers.h"

namespace UI
{

namespace Native
{
class HostWindow;
}

/// Shares the editor's native window, so that it can outlive one main window and be taken up by the next.
using HostWindowHolder = shared_ptr<Native::HostWindow>;

} // namespace UI
