/*
 * Passes the toolkit's requests to the installed backend and derives screen and mouse positions
 * from its answers. The backend is a single atomic pointer that is not owned here, and GetInstance
 * falls back to a HeadlessPlatform while it is null. Callers therefore always have an object to
 * call, and a new backend takes effect at the next GetInstance.
 */
#include "UI/Native/PlatformSupportFactory.h"

#include "UI/Native/HeadlessPlatform.h"
#include "UI/Native/Menu.h"

#include <atomic>

namespace UI::Native
{

namespace
{

constexpr uint8_t kMinWindowAlpha = 51;

std::atomic<PlatformSupportFactoryImpl*> g_pInstance{nullptr};

} // namespace

PlatformSupportFactoryImpl* PlatformSupportFactory::SetInstance(PlatformSupportFactoryImpl* pInstance)
{
    return g_pInstance.exchange(pInstance);
}

PlatformSupportFactoryImpl& PlatformSupportFactory::GetInstance()
{
    static HeadlessPlatform headless;
    // Read once, so that a SetInstance on another thread can't make the pointer null between the
    // test and its use.
    PlatformSupportFactoryImpl* pInstance = g_pInstance;
    return pInstance ? *pInstance : headless;
}

scoped_ptr<HostWindow> PlatformSupportFactory::CreateHostWindow(Canvas* pCanvas, const String& strName,
                                                                scoped_ptr<Frame> pFrame,
                                                                Util::Preferences* pConfigFile)
{
    return GetInstance().CreateHostWindow(pCanvas, strName, std::move(pFrame), pConfigFile);
}

Rect PlatformSupportFactory::FrameRectForContentRect(const Rect& content, const HostWindowStyle& style)
{
    return GetInstance().FrameRectForContentRect(content, style);
}

Rect PlatformSupportFactory::ContentRectForFrameRect(const Rect& frame, const HostWindowStyle& style)
{
    return GetInstance().ContentRectForFrameRect(frame, style);
}

Point PlatformSupportFactory::GetScreenPosition(const Frame* pFrame)
{
    return GetViewRectInScreen(pFrame->GetNativeView()).TopLeft();
}

Point PlatformSupportFactory::GetMousePosition(const Frame* pFrame)
{
    // Both positions are on the screen: a cursor at (500, 300) and a view at (450, 280) give (50,
    // 20).
    return pFrame->HasNativeView() ? Cursor::GetPosition() - GetScreenPosition(pFrame) : Point{};
}

scoped_ptr<Menu> PlatformSupportFactory::CreateMenu()
{
    // The menu is a plain model, so no backend takes part.
    return std::make_unique<Menu>();
}

void PlatformSupportFactory::PostCustomEvent(NativeView view, HostWindow* pHostWindow, uint32_t uType, uint32_t uCode)
{
    GetInstance().PostCustomEvent(view, pHostWindow, uType, uCode);
}

uint64_t PlatformSupportFactory::SendCustomEvent(NativeView view, HostWindow* pHostWindow, uint32_t uType,
                                                 uint32_t uCode, uint64_t uParameter)
{
    return GetInstance().SendCustomEvent(view, pHostWindow, uType, uCode, uParameter);
}

Rect GetScreenBoundsForRect(const Rect& rect)
{
    const auto overlap = [&](const Rect& screen) {
        const Rect common = Rect::Intersect(screen, rect);
        // Widened before multiplying, since the product of two ints may not fit an int.
        return int64_t{common.Width()} * common.Height();
    };
    const std::vector<Rect> screens = PlatformSupportFactory::GetInstance().GetScreens();
    // The first of equal overlaps wins, and the main screen is listed first. An empty list has no
    // element to dereference, so `rect` itself is the answer.
    return screens.empty() ? rect : *std::ranges::max_element(screens, {}, overlap);
}

Rect FitRectToScreens(const Rect& rect)
{
    const Rect screen = GetScreenBoundsForRect(rect);
    if (screen.IsEmpty())
        return rect;

    // The size is cut first, or a rectangle larger than the screen would give std::clamp an upper
    // bound below its lower one.
    const int width = std::min(rect.Width(), screen.Width());
    const int height = std::min(rect.Height(), screen.Height());
    // The + 1 counts m_right as the last column inside. On a screen from 0 to 1919, a width of 400
    // allows a left edge of at most 1520, so 1800 becomes 1520.
    return Rect::FromXYWH(std::clamp(rect.m_left, screen.m_left, screen.m_right + 1 - width),
                          std::clamp(rect.m_top, screen.m_top, screen.m_bottom + 1 - height), width, height);
}

void SetWindowAlpha(NativeView view, uint8_t alpha)
{
    // An alpha of 10 is raised to 51. Dividing by a float keeps the fraction that integers would
    // drop.
    PlatformSupportFactory::GetInstance().SetWindowOpacity(view, std::max(alpha, kMinWindowAlpha) / float{kOpaque});
}

std::optional<PressedKey> WaitForKeyOrClick(Frame* pFrame)
{
    return PlatformSupportFactory::GetInstance().WaitForKeyOrClick(pFrame);
}

} // namespace UI::Native
