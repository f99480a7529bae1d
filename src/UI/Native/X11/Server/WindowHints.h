#pragma once

#include "UI/Native/HostWindowStyle.h"
#include "UI/Native/X11/Server/Connection.h"
#include "Util/Text/String.h"

namespace UI::Native::X11
{

/// What a top-level window tells the window manager and the compositor. All of it is harmless without them.
class WindowHints
{
public:
    enum class Role
    {
        Normal,
        Utility,
        Dialog,
        Popup,
        ToolTip
    };

    WindowHints(const Connection& connection, NativeView window) : m_connection(connection), m_window(window) {}

    /// Before the window is first shown. It stays above the top-level window of `owner`, if there is one.
    void Introduce(NativeView owner) const;
    void SetRole(Role role) const;
    void StartMaximized() const;

    void SetTitle(const String& strTitle) const;
    void SetDecorations(const HostWindowStyle& style) const;
    /// Also asks that positions mean the content, not the frame around it, so that a saved one does not creep.
    void SetSizeLimits(const Size& minimum, const Size& maximum) const;
    void SetOpacity(float fOpacity) const;
    void RequestActivation() const;
    bool IsMaximized() const;

private:
    void SetAtoms(const char* pszProperty, std::initializer_list<const char*> names) const;

    const Connection& m_connection;
    NativeView m_window;
};

} // namespace UI::Native::X11
