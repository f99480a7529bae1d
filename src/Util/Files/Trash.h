#pragma once

#include "Util/Text/String.h"

/// The freedesktop.org trash, from which any file manager can restore what was put there.
namespace Util::Trash
{

/// Moves a file, folder or link into the user's trash on its own volume. Nothing is ever copied or
/// deleted: what cannot be moved stays where it is.
void Put(const String& path);

} // namespace Util::Trash
