#pragma once

#include "UI/Native/HeadlessPlatform.h"

namespace Testing
{

class FakePlatform;

/// A host window of the FakePlatform. It keeps its place, title and state, and shows nothing. An embedded one lies on
/// the screen as if its parent were at the top left.
class FakeHostWindow : public UI::Native::HeadlessHostWindow
{
public:
    FakeHostWindow(FakePlatform& platform, UI::Canvas* pCanvas, const String& strName, scoped_ptr<UI::Frame> pFrame,
                   Util::Preferences* pConfigFile);
    ~FakeHostWindow() override;

    void Close() override { DestroyNative(true); }
    void PostClose() override;
    void InvalidateNativeRect(const UI::Rect& rect) override { invalidatedRects.push_back(rect); }
    String GetTitle() const override { return m_bTopLevel ? m_strTitle : ""; }
    void SetTitle(const String& strTitle, bool) override { m_strTitle = strTitle; }
    void SetWindowRect(int x, int y, int width, int height) override;
    UI::Rect GetNativeWindowRect() const override { return HasNativeView() ? m_rectWindow : UI::kEmptyRect; }
    void Show(Activate activate) override;
    void Hide() override;
    void BringToFront(bool bShow, Activate activate) override;
    /// The window that this one stays above.
    UI::NativeView GetOwnerView() const { return m_ownerView; }

    std::vector<UI::Rect> invalidatedRects;
    bool bPopup = false;
    float fOpacity = 1.0f;

private:
    void CreateNative(UI::NativeView ownerView, UI::NativeView parentView, const String& strTitle) override;
    void DestroyNative(bool bClose) override;

    FakePlatform& m_platform;
    UI::NativeView m_ownerView{};
    String m_strTitle;
};

} // namespace Testing
