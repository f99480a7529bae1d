#pragma once

#include "UI/Native/NativeView.h"
#include "Util/Object/Pointers.h"
#include "Util/System/Preferences.h"

namespace UI
{

class CanvasUICodeToken;

/// What canvases and host windows ask of a standalone application. A plug-in has none.
class ApplicationContext
{
public:
    /// The process's application, or null.
    static ApplicationContext* GetCurrent();
    static void SetCurrent(ApplicationContext* pApplication);

    virtual shared_ptr<CanvasUICodeToken> GetUICodeToken() const = 0;
    /// Where host windows without settings of their own keep their geometry.
    virtual Util::Preferences* GetSettings() = 0;
    /// A host window is losing its view; if that is the main window's, the application stops.
    virtual void OnNativeViewDestroying(NativeView view) = 0;

protected:
    ~ApplicationContext() = default;
};

} // namespace UI
