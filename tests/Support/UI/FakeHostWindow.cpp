/*
 * Implements a host window as an entry in the platform's window list, whose last entry is the
 * topmost. CreateNative assigns a view number and adds the entry, and DestroyNative removes both.
 * Changes of focus go through the platform's MakeKeyWindow, which finds windows by that list.
 */
#include "Support/UI/FakeHostWindow.h"

#include "Support/UI/FakePlatform.h"
#include "Util/System/RunLoop.h"

namespace Testing
{

FakeHostWindow::FakeHostWindow(FakePlatform& platform, UI::Canvas* pCanvas, const String& strName,
                               scoped_ptr<UI::Frame> pFrame, Util::Preferences* pConfigFile)
    : HeadlessHostWindow(pCanvas, strName, std::move(pFrame), pConfigFile), m_platform(platform)
{}

FakeHostWindow::~FakeHostWindow()
{
    // The base destructor could no longer reach this override, and the platform would keep a
    // dangling pointer.
    DestroyNative(true);
}

void FakeHostWindow::PostClose()
{
    // However often it is called, one Close is posted. The tag lets DestroyNative cancel it.
    if (m_bTopLevel && !std::exchange(m_bClosing, true))
        Util::RunLoop::Main().Post([this] { Close(); }, this);
}

void FakeHostWindow::SetWindowRect(int x, int y, int width, int height)
{
    if (!m_bTopLevel || width <= 0 || height <= 0)
        return;
    m_rectWindow = UI::Rect::FromXYWH(x, y, width, height);
    UpdateWindowRect();
}

void FakeHostWindow::Show(Activate activate)
{
    if (!m_bTopLevel || std::exchange(m_bShown, true))
        return;
    BringToFront(false, activate);
}

void FakeHostWindow::Hide()
{
    if (std::exchange(m_bShown, false) && m_platform.IsKeyWindow(m_pNativeView))
        m_platform.MakeKeyWindow(m_ownerView);
}

void FakeHostWindow::BringToFront(bool bShow, Activate activate)
{
    if (!m_bTopLevel)
        return;
    m_bShown |= bShow;
    std::erase(m_platform.m_windows, this);
    m_platform.m_windows.push_back(this);
    if (activate == Activate::Yes)
        m_platform.MakeKeyWindow(m_pNativeView);
}

void FakeHostWindow::CreateNative(UI::NativeView ownerView, UI::NativeView parentView, const String& strTitle)
{
    if (!m_platform.bHasDisplay)
        return;
    // Counting starts above kHostView, so the first window gets view 2.
    m_pNativeView = ++m_platform.m_lastView;
    m_bTopLevel = parentView == UI::NativeView{};
    m_ownerView = ownerView;
    m_strTitle = strTitle;
    m_platform.m_windows.push_back(this);
}

void FakeHostWindow::DestroyNative(bool)
{
    if (!HasNativeView())
        return;

    SaveGeometry();
    Util::RunLoop::Main().CancelPosted(this);
    std::erase(m_platform.m_windows, this);
    m_bTopLevel = false;
    // The window has already left the list, so MakeKeyWindow does not find it and sends it no
    // sigLostFocus.
    if (m_platform.IsKeyWindow(std::exchange(m_pNativeView, {})))
        m_platform.MakeKeyWindow(m_ownerView);
}

} // namespace Testing
