#pragma once

#include "Model/Bank.h"

namespace Model
{

/// The one check that every gesture from outside passes, be it from a project, a preset or the clipboard.
///
/// False for a record that cannot be meant: an unknown type, or a name too long to be saved. Whatever else cannot be
/// played is replaced from `defaults`. Values that are merely out of range stay; the engine limits them.
[[nodiscard]] bool CheckAndRepair(GestureRecord& record, const GestureRecord& defaults);

} // namespace Model
