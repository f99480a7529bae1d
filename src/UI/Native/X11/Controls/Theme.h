/*
 * Fixed colours, sizes and a text font, all constants or inline, so that the controls which
 * include them share one look without any state.
 */
#pragma once

#include "UI/Graphics/Font.h"

/// The look of the menus, dialogs and text fields that we draw ourselves. It follows the editor's.
namespace UI::Native::X11::Theme
{

// From here to kEdge each shade is lighter than the one before in all three lower bytes, while the
// top byte stays 0xFF.
inline constexpr uint32_t kWell = 0xFF07080A;
inline constexpr uint32_t kPage = 0xFF0D0F13;
inline constexpr uint32_t kPanel = 0xFF181C23;
inline constexpr uint32_t kOutline = 0xFF2A303A;
inline constexpr uint32_t kRaised = 0xFF343B47;
inline constexpr uint32_t kEdge = 0xFF454E5C;

// These three go the other way, from the brightest to the faintest.
inline constexpr uint32_t kText = 0xFFE8EBF0;
inline constexpr uint32_t kDimText = 0xFF98A1AF;
inline constexpr uint32_t kDisabledText = 0xFF5A6270;

inline constexpr uint32_t kAccent = 0xFFFFBA00;
inline constexpr uint32_t kBrightAccent = 0xFFFFD200;
inline constexpr uint32_t kDarkAccent = 0xFFC99300;
inline constexpr uint32_t kTextSelection = 0xFF6B5210;
inline constexpr uint32_t kInformation = 0xFF00A8FF;
inline constexpr uint32_t kDanger = 0xFFFF5A4D;

inline constexpr int kCornerRadius = 4;
inline constexpr int kMargin = 16;
inline constexpr int kGap = 8;
inline constexpr int kControlHeight = 26;
inline constexpr int kRowHeight = 22;

inline FontDescription TextFont()
{
    return {.m_face = "Arial", .m_size = 13.0f, .m_mode = TextMode::AntiAliased};
}

} // namespace UI::Native::X11::Theme
