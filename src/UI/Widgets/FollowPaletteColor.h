#pragma once

#include "UI/Core/Window.h"

namespace UI
{

/// Given a name, the window takes its colour and alpha from the palette. A name that the palette lacks makes it
/// invisible.
inline void FollowPaletteColor(Window& window, const checked_value<String>& name)
{
    if (!name.IsValid())
        return;
    const uint32_t color = window.GetPaletteColor(name.Value()).Value();
    window.SetColor(color);
    window.SetAlpha(AlphaOf(color));
}

} // namespace UI
