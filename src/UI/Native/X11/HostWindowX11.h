#pragma once

#include "UI/Native/HostWindow.h"
#include "UI/Native/X11/View.h"

#include <atomic>

namespace UI::Native
{

/// Shows a frame in an X window: a child of the host's, or a top-level one of our own.
///
/// A host may load a state on another thread, holding the lock of the UI code token. So invalidating only raises a
/// flag, and the frame is read only inside the token.
class HostWindowX11 final : public HostWindow, public X11::View::Listener
{
public:
    HostWindowX11(Canvas* pCanvas, const String& strName, scoped_ptr<Frame> pFrame, Util::Preferences* pConfigFile);
    ~HostWindowX11() override;

    /// Null unless the view is alive and shows a frame.
    static HostWindowX11* Find(NativeView view);

    void Close() override { DestroyNative(true); }
    void PostClose() override;
    void UpdateNow() override { m_bNeedsPaint = true; }
    void InvalidateNativeRect(const Rect&) override { m_bNeedsPaint = true; }

    String GetTitle() const override { return m_bTopLevel ? m_strTitle : ""; }
    void SetTitle(const String& strTitle, bool bModified) override;
    void SetResizable(bool bResizable, bool bForce) override;
    void SetWindowRect(int x, int y, int width, int height) override;
    Rect GetNativeWindowRect() const override;
    bool IsZoomed() const override;
    void Minimize() override;
    void Show(Activate activate) override;
    void Hide() override;
    void BringToFront(bool bShow, Activate activate) override;
    void SendToBack(bool bShow, Activate activate) override;
    bool IsMainWindow() const override;

    void AcceptDroppedFiles() override;
    void DragFilesOut(const String& strPath, const Point& screenPos, const PixelBuffer* pImage,
                      const Point& hotSpot) override;

private:
    void CreateNative(NativeView ownerView, NativeView parentView, const String& strTitle) override;
    void DestroyNative(bool bClose) override;

    void OnPaint() override;
    void OnMouse(const X11::MouseInput& input) override;
    bool OnKey(const X11::KeyInput& input) override;
    void OnFocusChanged(bool bFocused) override;
    void OnMovedOrResized() override;
    void OnCloseRequest() override { DeliverCloseRequest(); }
    void OnDestroyed() override;
    void OnDragMoved(const Point& pos) override;
    void OnDragLeft() override;
    void OnFilesDropped(const std::vector<String>& paths) override;

    bool IsManaged() const { return m_bTopLevel && !m_style.m_bBorderless; }
    void UpdateHints() const;
    void ActivateIfAsked(Activate activate);

    scoped_ptr<X11::View> m_pView;
    String m_strTitle;
    bool m_bAcceptDroppedFiles = false;
    std::atomic<bool> m_bNeedsPaint = false;
    Point m_paintedOrigin;
};

} // namespace UI::Native
