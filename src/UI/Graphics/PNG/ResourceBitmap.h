#pragma once

#include "UI/Graphics/DIBits.h"
#include "Util/Text/String.h"

#include <vector>

namespace UI::PNG
{

/// The named image of the resource archive, or null if it is missing or broken. Images are cached for the life of the
/// process and shared by all who ask, so copy one before changing it. For `brightness` see `DecodeBitmap`.
shared_ptr<DIBits> LoadResourceBitmap(const String& name, float brightness = 0.0f);
shared_ptr<DIBits> LoadResourceBitmapPlain(const String& name);

/// Makes an image known under a name, unless the cache already holds that name.
void CacheBitmap(const String& name, const shared_ptr<DIBits>& pBitmap, float brightness = 0.0f);

/// The names that gave no image since the last call, in order. Widgets show nothing for those, so tests ask here.
std::vector<String> TakeMissingResourceNames();

} // namespace UI::PNG
