#pragma once

#include "UI/Graphics/Text/NativeFont.h"

namespace UI
{

/// The installed font that Fontconfig finds closest, drawn by FreeType. Characters that it lacks are borrowed from
/// other fonts. Needs no display; on a system without any font, text is blank.
std::unique_ptr<NativeFont> CreateFreeTypeFont(const FontDescription& description);

} // namespace UI
