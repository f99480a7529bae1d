#pragma once

namespace UI
{

/// The decorations of a host window that is a window of its own.
struct HostWindowStyle
{
    bool m_bBorderless = false;
    bool m_bToolWindow = false;
    bool m_bResizable = true;
    bool m_bMinimizeButton = true;
    bool m_bMaximizeButton = true;
    bool m_bCloseButton = true;
    bool m_bFlag6 = false; ///< Has no effect.
    bool m_bHideTitleButtons = false;
};

/// Popup lists, tooltips and the like.
inline constexpr HostWindowStyle kPopupWindowStyle{.m_bBorderless = true};

} // namespace UI
