#pragma once

#include "UI/Core/DirtyRects.h"
#include "UI/Core/FrameTimers.h"
#include "UI/Core/Input.h"
#include "UI/Core/WindowRoles.h"
#include "UI/Native/NativeView.h"
#include "Util/Object/Pointers.h"

#include <array>
#include <span>
#include <vector>

namespace UI
{

class AnimationHandler;
class DIBits;
class FrameDesigner;

namespace Native
{
class AccessibilityServerRoot;
class HostWindow;
} // namespace Native

/// One drawing surface and the tree of windows on it. The frame owns its top-level windows, paints what they have
/// invalidated, routes the mouse and the keys to them, and runs their timers and animations.
///
/// Any handler that the frame calls may delete windows, or the frame itself. UI thread only.
class Frame : public Object
{
    OBJECT(UI::Frame, Object);

public:
    using ColorTable = std::array<uint32_t, 8>;
    static constexpr ColorTable kDefaultColors{0xFF000000, 0xFFFFFFFF, 0, 0, 0, 0, 0xFFFFFFFF, 0};
    /// The entries of the colour table that new windows and new text labels start with.
    static constexpr size_t kWindowColor = 2;
    static constexpr size_t kTextColor = 6;

    /// A frame that a host window will adopt starts with no view and no context.
    Frame(Canvas* pCanvas, NativeView view, DrawContext* pDrawContext, const Point& origin, const String& strName,
          const Rect& clientRect);
    ~Frame() override;

    SIGNAL(sigActiveDialogClosed);
    /// Before the focus moves.
    SIGNAL(sigFocusTabbed, bool bShiftDown);

    // The surface

    Canvas* GetCanvas() const { return m_pCanvas; }
    Native::HostWindow* GetHostWindow() const { return m_pHostWindow; }
    void SetHostWindow(Native::HostWindow* pHostWindow) { m_pHostWindow = pHostWindow; }
    NativeView GetNativeView() const { return m_nativeView; }
    bool HasNativeView() const { return m_nativeView != NativeView{}; }
    DrawContext* GetDrawContext() const { return m_pDrawContext; }
    void SetNativeView(NativeView view, DrawContext* pDrawContext);

    const Rect& GetClientRect() const { return m_clientRect; }
    void SetClientRect(const Rect& rect);
    int GetWidth() const { return m_clientRect.Width(); }
    int GetHeight() const { return m_clientRect.Height(); }
    Size GetSize() const { return {GetWidth(), GetHeight()}; }
    /// The whole frame in its own coordinates.
    Rect GetBounds() const { return Rect::FromSize(GetSize()); }

    /// Where the frame lies inside its native view.
    Point GetOrigin() const { return m_origin; }
    void SetOrigin(const Point& origin);
    /// Where its view lies on the screen.
    Point GetScreenOrigin() const;

    String Translate(const String& strText, const String& strContext = String()) const;

    // Painting

    enum class Notify
    {
        No,
        Yes
    };

    /// Off at first, so that nothing half-built is seen.
    void SetPaintingEnabled(bool bEnabled);
    bool IsPaintingEnabled() const { return m_bPaintingEnabled; }
    /// Notifying also calls RequestHostUpdate.
    void AddDirtyRect(const Rect& rect, Notify notify = Notify::Yes);
    std::vector<Rect> GetDirtyRects() const { return m_dirtyRects.Get(); }
    /// Paints and presents the dirty rectangles. Unless cleared they stay dirty.
    void Update(bool bClear);
    void PaintDirty() { Update(true); }
    /// Paints `rect` at once. It stays dirty for the next pass, which presents it again and repaints it only
    /// when something has changed since.
    void InvalidateRectNow(const Rect& rect);
    void RequestHostUpdate();

    /// Neither asks for a repaint. Returns whether there is a colour now.
    bool SetBackgroundColor(const checked_uint& color);
    void SetBackgroundImage(shared_ptr<DIBits> pImage);
    const checked_uint& GetBackgroundColor() const { return m_backgroundColor; }
    const ColorTable& GetColorTable() const { return m_colorTable; }
    void SetColorTable(const ColorTable& colors) { m_colorTable = colors; }

    // The windows

    /// The root window fills the frame and sees every key first. It is set once; null clears it.
    void SetRootWindow(Window* pWindow);
    Window* GetRootWindow() const { return m_pRootWindow; }

    /// In z-order, lowest first.
    const std::vector<Window*>& GetTopLevelWindows() const { return m_topLevelWindows; }
    Window* GetTopLevelWindow(size_t uIndex) const;
    Window* FindTopLevelWindow(const String& strName) const;
    checked_uint IndexOfTopLevelWindow(const Window* pWindow) const;
    /// Neither asks for a repaint.
    void RaiseTopLevelWindow(Window* pWindow, Window* pSibling);
    void LowerTopLevelWindow(Window* pWindow, Window* pSibling);

    void SetLayoutName(const String& strName) { m_strLayoutName = strName; }
    const String& GetLayoutName() const { return m_strLayoutName; }
    /// As the window's operations of these names, for the top-level windows.
    bool LoadLayout();
    bool SaveLayout() const;

    // The mouse

    void SetInputEnabled(bool bEnabled) { m_bInputEnabled = bEnabled; }
    bool IsInputEnabled() const { return m_bInputEnabled; }

    /// The native view's entry; `viewPos` is in the view's coordinates.
    bool OnMouseEvent(MouseEvent type, const Point& viewPos, uint32_t uFlags, int wheelDelta = 0);
    /// Offers the event to the windows under `pos`, topmost and innermost first, until one takes it. The outermost
    /// of them with a cursor of its own is left in `pCursorWindow`.
    bool FindMouseTarget(MouseEvent type, const Point& pos, uint32_t uFlags, int wheelDelta,
                         WeakGuard<Window>& pCursorWindow);
    /// The same within one window's subtree.
    bool DispatchMouseAt(Window* pWindow, MouseEvent type, const Point& pos, uint32_t uFlags, int wheelDelta,
                         WeakGuard<Window>& pCursorWindow);
    /// Calls the window's handler for the event; `pos` is in that window's coordinates.
    bool DispatchToWindow(MouseEvent type, Window* pWindow, const Point& pos, uint32_t uFlags, int wheelDelta = 0);

    /// Sends all mouse events to one window. A window that loses the capture to another gets a release at (0, 0).
    void SetCapture(Window* pWindow);
    void ReleaseCapture() { m_pCapture = nullptr; }
    Window* GetCapture() const { return m_pCapture; }

    /// Adds up fractions of a step for one target, and returns the whole steps.
    int AccumulateWheel(Window* pTarget, float fDelta);
    /// In the view's coordinates.
    Point GetMousePosition() const;

    // Keys and focus

    /// The native view's entry. What no window takes goes on to the canvas's key frame.
    bool OnKeyEvent(KeyEvent type, uint32_t uKey, int character, uint32_t uModifiers, bool bRepeat);

    /// While the host window does not have the keyboard, the window only waits for RestoreFocus.
    void SetFocus(Window* pWindow);
    Window* GetFocus() const { return m_pFocus; }
    Window* GetPreviousFocus() const { return m_pPreviousFocus; }
    void SuspendFocus();
    void RestoreFocus();
    /// Gives the host window the keyboard.
    void ActivateHostWindow();

    void SetTabOrder(const std::vector<Window*>& windows);
    const std::vector<Window*>& GetTabOrder() const { return m_tabOrder; }
    void FocusFirstTabWindow();
    void TabFocus(bool bForward);
    void TabForward() { TabFocus(true); }
    void TabBackward() { TabFocus(false); }

    /// Null unless the product supplies one.
    FocusIndicatorWindow* GetFocusIndicator() const { return m_pFocusIndicator; }
    /// Whether the keyboard was used lately, so that the focus should be marked.
    bool IsFocusIndicatorShowing() const { return m_indicatorShownSince.IsValid(); }
    void ShowFocusIndicator();
    void UpdateFocusIndicator(FocusIndicatorWindow::Motion motion = FocusIndicatorWindow::Motion::Glide);
    /// Without a delay it never hides.
    void SetFocusIndicatorAutoHide(const checked_uint& delayMs);

    // Dialogs

    /// Hides the dialog that was active before.
    void SetActiveDialog(DialogWindow* pDialog);
    void DialogClosed(DialogWindow* pDialog);
    /// Null unless it is shown.
    DialogWindow* GetActiveDialog() const;

    // Time

    /// Calls the target's OnTimer on the first tick at or after the interval. Returns the lowest free id, from 1.
    uint32_t SetTimer(Window* pTarget, uint32_t uIntervalMs, TimerMode mode);
    void KillTimer(uint32_t uId) { m_timers.Kill(uId); }
    AnimationHandler& GetAnimationHandler() const { return *m_pAnimationHandler; }
    void OnTick();

    // Observers

    /// Null unless a designer has been installed.
    FrameDesigner* GetDesigner() const { return m_pDesigner.get(); }
    bool IsDesignOverlayHidden() const { return m_bDesignOverlayHidden; }
    void SetDesignOverlayHidden(bool bHidden);

    /// Made on the first call; null unless an accessible tree has been installed.
    Native::AccessibilityServerRoot* GetAccessibilityRoot();
    bool HasAccessibilityRoot() const { return m_pAccessibilityRoot != nullptr; }
    void NotifyAccessibilityInvalid();

private:
    friend class Window;

    struct KeyStroke;

    void AddTopLevelWindow(Window* pWindow);
    void KeepFocusIndicatorOnTop();
    void NotifyWindowCreated(Window* pWindow);
    void WindowRemoved(Window* pWindow, bool bLeavingFrame);
    void ForgetLeavingWindow(Window* pWindow);

    void Paint(DrawContext& dc, std::span<const Rect> rects);
    void PaintArea(DrawContext& dc, const Rect& area);
    bool IsBackgroundOpaque() const;
    void PaintBackground(DrawContext& dc, const Rect& area) const;

    bool IsDialogAnimating() const;
    void UpdateCursor(const Window* pCursorWindow, const Point& pos) const;
    bool DispatchKeyEvent(const KeyStroke& stroke);
    bool DispatchKeyToDialog(const KeyStroke& stroke);
    bool DispatchKeyToFocus(const KeyStroke& stroke);

    void MoveFocus(Window* pTarget);
    void DeferFocus(Window* pTarget);
    Window* FindNextTabWindow(bool bForward) const;
    void AutoHideFocusIndicator(uint32_t now);
    void SetIndicatorShownSince(const checked_uint& time);

    static constexpr uint32_t kDefaultAutoHideMs = 3000;

    Canvas* m_pCanvas;
    Native::HostWindow* m_pHostWindow = nullptr;
    NativeView m_nativeView;
    DrawContext* m_pDrawContext;
    Point m_origin;
    Rect m_clientRect;
    String m_strLayoutName;

    bool m_bPaintingEnabled = false;
    DirtyRects m_dirtyRects;
    /// The buffer shows the whole list, since nothing became dirty after the update that kept it.
    bool m_bDirtyListPainted = false;
    checked_uint m_backgroundColor{kDefaultColors.front()};
    shared_ptr<DIBits> m_pBackgroundImage;
    ColorTable m_colorTable = kDefaultColors;

    std::vector<Window*> m_topLevelWindows;
    Window* m_pRootWindow = nullptr;
    DialogWindow* m_pActiveDialog = nullptr;

    bool m_bInputEnabled = true;
    Window* m_pCapture = nullptr;
    Window* m_pWheelTarget = nullptr;
    float m_fWheelRemainder = 0.0f;

    Window* m_pFocus = nullptr;
    Window* m_pPreviousFocus = nullptr;
    std::vector<Window*> m_tabOrder;
    FocusIndicatorWindow* m_pFocusIndicator = nullptr;
    checked_uint m_indicatorAutoHideMs{kDefaultAutoHideMs};
    checked_uint m_indicatorShownSince;

    FrameTimers m_timers{*this};
    scoped_ptr<AnimationHandler> m_pAnimationHandler;

    scoped_ptr<FrameDesigner> m_pDesigner;
    bool m_bDesignOverlayHidden = false;
    scoped_ptr<Native::AccessibilityServerRoot> m_pAccessibilityRoot;
};

} // namespace UI
