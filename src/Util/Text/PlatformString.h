#pragma once

#include "Util/Text/String.h"

namespace Util
{

/// Takes in text from outside the process. Null if it is empty, not UTF-8, or longer than a million UTF-16 units.
String StringFromPlatformText(std::string_view text);

/// Text that is safe to hand to the desktop: the C text if that is UTF-8, else nothing.
std::string ToPlatformText(const String& text);

} // namespace Util
