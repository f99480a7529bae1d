#pragma once

#include "UI/Core/Input.h"
#include "UI/Graphics/Geometry.h"
#include "UI/Native/HostWindowStyle.h"
#include "UI/Native/NativeView.h"
#include "Util/Object/Object.h"
#include "Util/Object/Pointers.h"
#include "Util/Object/checked_value.h"
#include "Util/System/Preferences.h"

#include <vector>

namespace UI
{
class Canvas;
class CanvasUICodeToken;
class Frame;
class KeyboardMessageHandler;
class MemoryDrawContext;
class PixelBuffer;
class UpdateTimer;
} // namespace UI

namespace UI::Native
{

class Menu;

/// Where and how a host window appears.
struct HostWindowParams
{
    /// The view of the window that this one belongs to and stays above.
    NativeView ownerView{};
    /// The view to be embedded in; without one, the host window is a window of its own.
    NativeView parentView{};
    String strTitle;
    /// On the screen, or inside the parent view.
    Rect rect{0, 0, 0, 0};
    bool bMaximized = false;
    bool bShow = false;
    HostWindowStyle style;
    /// With saved geometry: restore only the position.
    bool bKeepSize = false;
    bool bFitToScreens = false;
};

/// Shows one frame: as a view inside somebody else's window, or as a window of its own. It owns the frame, the back
/// buffer and the timer that ticks them. PlatformSupportFactory::CreateHostWindow makes one; a backend fills in the
/// virtual operations, and its destructor calls DestroyNative. UI thread only.
class HostWindow : public Object
{
    OBJECT(UI::Native::HostWindow, Object);

public:
    using IdleHook = void (*)(void* pContext);
    using CustomEventHandler = uint64_t (*)(void* pContext, uint64_t uCode, uint64_t uParameter);

    enum class Activate
    {
        No,
        Yes
    };

    ~HostWindow() override;

    /// The native view is about to go. A receiver must not delete the host window.
    SIGNAL(sigPreDestroy);
    SIGNAL(sigPreDestroy, Native::HostWindow* pInstance);
    /// The user wants to close the window; see VetoClose.
    SIGNAL(sigConfirmClose);
    /// Only the first receiver hears it, and the second form only if nothing is connected to the first.
    SIGNAL(sigUserClosed);
    SIGNAL(sigUserClosed, Native::HostWindow* pInstance);
    /// The toolkit never emits these four; they are there to be connected to.
    SIGNAL(sigActivated);
    SIGNAL(sigDeactivated);
    SIGNAL(sigShown);
    SIGNAL(sigHidden);
    /// An own window has gained or lost the keyboard.
    SIGNAL(sigReceivedFocus);
    SIGNAL(sigLostFocus);
    SIGNAL(sigFilenamesDropped, const std::vector<String>& strFilenames);
    /// Something is dragged over the view; the position is in the frame.
    SIGNAL(sigDragMoved, const Point& pos);
    SIGNAL(sigDragLeft);
    SLOT(slotPostClose) { PostClose(); }

    // Opening and closing

    /// Makes the native view, unless there is one. If the platform cannot, there is none afterwards.
    void Create(const HostWindowParams& params);
    /// The same, but where the window was when it last closed. Does nothing without settings.
    void CreateWithSavedGeometry(const HostWindowParams& params);
    /// Neither asks for confirmation; the second waits for the next pass of the run loop.
    virtual void Close() = 0;
    virtual void PostClose() = 0;
    /// For a receiver of sigConfirmClose: keeps the window open.
    void VetoClose() { m_bCloseVetoed = true; }
    bool IsClosing() const { return m_bClosing; }

    NativeView GetNativeView() const { return m_pNativeView; }
    bool HasNativeView() const { return m_pNativeView != NativeView{}; }
    /// False for an embedded view.
    bool IsTopLevel() const { return m_bTopLevel; }
    const HostWindowStyle& GetStyle() const { return m_style; }

    // What it holds

    Canvas* GetCanvas() const { return m_pCanvas; }
    Frame* GetFrame() const { return m_pFrame.get(); }
    /// Deletes the frame that it held.
    void SetFrame(scoped_ptr<Frame> pFrame);
    /// Null until there has been a native view.
    MemoryDrawContext* GetDrawContext() const { return m_pDrawContext.get(); }
    /// The command menu; null without a frame.
    Menu* GetMenu();

    // Ticks and hooks

    void SetUICodeToken(const shared_ptr<CanvasUICodeToken>& pToken);
    /// The interval counts only the first time.
    void StartUpdateTimer(uint32_t uIntervalMs);
    void SetUpdateInterval(uint32_t uIntervalMs);
    /// Called on every tick, before the canvas's own work. A hook without a context is not called.
    void SetIdleHook(IdleHook hook, void* pContext);
    void SetKeyHandlers(KeyboardMessageHandler* pBeforeFrame, KeyboardMessageHandler* pAfterFrame);
    /// Receives what PostCustomEvent and SendCustomEvent hand to this window, whatever its type.
    virtual void SetCustomEventHandler(CustomEventHandler handler, void* pContext,
                                       const std::vector<uint32_t>& eventTypes);

    /// Values kept for the embedding host, to which this class gives no meaning.
    void SetHostValue(uint32_t uValue, bool bSet);
    void SetHostPointer(void* pPointer, bool bSet);
    uint32_t GetHostValue() const { return m_uHostValue; }
    void* GetHostPointer() const { return m_pHostPointer; }
    bool IsHostValueSet() const { return m_bHostValueSet; }

    // Painting

    /// The frame has more to paint. A backend that paints on every pass of the run loop need do nothing.
    virtual void UpdateNow() = 0;
    /// This part of the frame must reach the screen again.
    virtual void InvalidateNativeRect(const Rect& /*rect*/) {}

    // Appearance. Most of these do nothing to an embedded view. Rectangles and points are on the screen.

    virtual String GetTitle() const = 0;
    virtual void SetTitle(const String& strTitle, bool bModified) = 0;
    virtual void SetResizable(bool bResizable, bool bForce) = 0;
    virtual void SetWindowRect(int x, int y, int width, int height) = 0;
    /// As last heard from the windowing system; the "native" operations ask it again.
    virtual Rect GetWindowRect() const { return m_rectWindow; }
    virtual Rect GetNativeWindowRect() const = 0;
    virtual Point GetWindowPosition() const { return GetNativeWindowPosition(); }
    virtual Point GetNativeWindowPosition() const;
    const Rect& GetClientRect() const { return m_rectClient; }
    virtual bool IsZoomed() const { return m_bMaximized; }
    virtual void Minimize() = 0;
    virtual void Show(Activate activate) = 0;
    virtual void Hide() = 0;
    bool IsShown() const { return m_bShown; }
    /// With `bRecordOnly` only IsShown changes.
    void SetVisible(bool bVisible, bool bRecordOnly);
    virtual void BringToFront(bool bShow, Activate activate) = 0;
    virtual void SendToBack(bool bShow, Activate activate) = 0;
    virtual bool IsMainWindow() const = 0;
    virtual void SetAccessible(bool bAccessible) { m_bAccessible = bAccessible; }
    virtual bool IsAccessible() const { return m_bAccessible; }

    /// Limits of the content's size. Where they disagree, the maximum wins.
    checked_value<int> m_nMinWidth;
    checked_value<int> m_nMinHeight;
    checked_value<int> m_nMaxWidth;
    checked_value<int> m_nMaxHeight;
    /// Fitting the window to the screens only moves it.
    bool m_bKeepSizeWhenFitting = false;
    void ApplySizeLimits();

    // Drag and drop

    virtual void AcceptDroppedFiles() = 0;
    virtual void DragFilesOut(const String& strPath, const Point& screenPos, const PixelBuffer* pImage,
                              const Point& hotSpot) = 0;
    virtual void OnFilenamesDropped(const std::vector<String>& strFilenames);

    // Entries for the backend. Each holds the UI code token, and each may end with this window deleted.

    bool DeliverMouseEvent(MouseEvent type, const Point& viewPos, uint32_t uFlags, int wheelDelta);
    /// Asks the first filter, the frame and the second filter. False means that the key belongs to the host.
    bool DeliverKeyEvent(KeyEvent type, uint32_t uKey, uint32_t uModifiers, bool bRepeat);
    /// 0 without a handler.
    uint64_t DeliverCustomEvent(uint64_t uCode, uint64_t uParameter);
    /// The user wants the window closed: asks, tells, and destroys the native window unless a receiver objects.
    void DeliverCloseRequest();

protected:
    /// Without a frame it makes its own; without settings it takes the application's, if there is one.
    HostWindow(Canvas* pCanvas, const String& strName, scoped_ptr<Frame> pFrame, Util::Preferences* pConfigFile);

    /// Makes the view at `m_rectWindow` in `m_style`, and sets `m_pNativeView` and `m_bTopLevel`. The back buffer and
    /// the frame are seen to afterwards.
    virtual void CreateNative(NativeView ownerView, NativeView parentView, const String& strTitle) = 0;
    /// Calls SaveGeometry, then lets go of the view. Without `bClose` the windowing system is closing it already.
    virtual void DestroyNative(bool bClose) = 0;
    /// Takes `m_rectWindow` of an own window from the windowing system, and updates the client rectangle.
    virtual void UpdateWindowRect();
    /// Takes `m_rectClient` of an own window from `m_rectWindow`, and gives the frame that size.
    virtual void UpdateClientRect();
    virtual void OnDestroyingNative() {}

    /// Announces the view's end, saves its place if that is wanted, stops the timer and detaches the frame. If a
    /// receiver closes the window meanwhile, there is no view afterwards.
    void SaveGeometry();
    /// Keeps the top left corner.
    Rect ClampToSizeLimits(Rect content) const;

    NativeView m_pNativeView{};
    bool m_bTopLevel = false;
    bool m_bClosing = false;
    bool m_bShown = false;
    bool m_bMaximized = false;
    HostWindowStyle m_style;
    Rect m_rectWindow = kEmptyRect;
    Rect m_rectClient = kEmptyRect;

private:
    friend class UI::UpdateTimer;

    void OpenNative(const HostWindowParams& params);
    void BindFrame();
    void UnbindFrame();
    Rect FitToScreens(const Rect& rect, const HostWindowParams& params) const;
    Rect ReadSavedRect(const HostWindowParams& params) const;
    String GeometryKey(const char* pszValueName) const;
    void RunIdleHook();

    Canvas* m_pCanvas;
    Util::Preferences* m_pConfigFile;
    shared_ptr<CanvasUICodeToken> m_pUICodeToken;
    scoped_ptr<MemoryDrawContext> m_pDrawContext;
    scoped_ptr<Frame> m_pFrame;
    scoped_ptr<Menu> m_pMenu;
    scoped_ptr<UpdateTimer> m_pUpdateTimer;

    bool m_bCloseVetoed = false;
    bool m_bAnnouncingEnd = false;
    bool m_bSaveGeometry = false;
    bool m_bAccessible = true;

    IdleHook m_pfnIdle = nullptr;
    void* m_pIdleContext = nullptr;
    bool m_bInIdle = false;
    KeyboardMessageHandler* m_pPreKeyHandler = nullptr;
    KeyboardMessageHandler* m_pPostKeyHandler = nullptr;
    CustomEventHandler m_pfnCustomEvent = nullptr;
    void* m_pCustomEventContext = nullptr;
    std::vector<uint32_t> m_customEventTypes;

    uint32_t m_uHostValue = 0;
    void* m_pHostPointer = nullptr;
    bool m_bHostValueSet = false;
};

} // namespace UI::Native
