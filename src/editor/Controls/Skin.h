#pragma once

#include "UI/Core/Window.h"
#include "UI/Graphics/DIBits.h"

namespace UI
{

/// Which side of the instrument a control belongs to: amber for the repeats, blue for the generator.
enum class Skin
{
    Stutter,
    Generator
};

/// The word for a skin in the names of images.
constexpr const char* SkinName(Skin skin)
{
    return skin == Skin::Stutter ? "Zevizev" : "Generator";
}

/// Shared with all who load the same one; null if it is missing.
using Image = shared_ptr<DIBits>;

/// The tree alpha of a module that is switched off.
inline constexpr uint8_t kDimmedAlpha = 63;

inline void DimUnlessEnabled(Window& window, uint8_t dimmedAlpha = kDimmedAlpha)
{
    window.SetTreeAlpha(window.IsEnabled() ? kOpaque : dimmedAlpha);
}

/// The top left at which something of that size lies in the middle of a window.
inline Point CentredIn(const Window& window, const Size& size)
{
    return {window.GetWidth() / 2 - size.m_xWidth / 2, window.GetHeight() / 2 - size.m_yHeight / 2};
}

/// These leave the window free to be sized again, by a layout file for instance.
inline void MoveTo(Window& window, const Point& position)
{
    window.SetGeometry(Rect::FromPointAndSize(position, window.GetSize()));
}

inline void Resize(Window& window, const Size& size)
{
    window.SetGeometry(Rect::FromPointAndSize(window.GetGeometry().TopLeft(), size));
}

} // namespace UI
