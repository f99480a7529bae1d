#include "UI/Native/HostWindow.h"

#include "UI/Core/ApplicationContext.h"
#include "UI/Core/Canvas.h"
#include "UI/Core/UpdateTimer.h"
#include "UI/Graphics/MemoryDrawContext.h"
#include "UI/Native/KeyboardMessageHandler.h"
#include "UI/Native/Menu.h"
#include "UI/Native/PlatformSupportFactory.h"
#include "Util/Object/ConnectionList.h"
#include "Util/Object/ScopeExit.h"

namespace UI::Native
{

namespace
{

constexpr const char* kGeometryValue = "Geometry";
constexpr const char* kMaximizedValue = "Maximized";

int ClampLength(int length, const checked_value<int>& min, const checked_value<int>& max)
{
    length = std::max(length, min.ValueOr(length));
    return std::min(length, max.ValueOr(length));
}

/// False if the signal has none.
bool CallFirstReceiver(const Object& sender, const char* pszSignature, Object::Arguments arguments)
{
    const ConnectionList* pConnections = sender.ConnectionsBySignature(pszSignature);
    const Connection* pFirst = pConnections ? pConnections->First() : nullptr;
    if (!pFirst)
        return false;

    if (pFirst->code == Object::kSlotCode)
        pFirst->receiver->InvokeSlot(pFirst->memberIndex, arguments);
    else
        pFirst->receiver->InvokeSignal(pFirst->memberIndex, arguments);
    return true;
}

} // namespace

HostWindow::HostWindow(Canvas* pCanvas, const String& strName, scoped_ptr<Frame> pFrame, Util::Preferences* pConfigFile)
    : Object(strName),
      m_pCanvas(pCanvas),
      m_pConfigFile(pConfigFile),
      m_pUICodeToken(pCanvas->GetUICodeToken()),
      m_pFrame(std::move(pFrame))
{
    if (ApplicationContext* pApplication = ApplicationContext::GetCurrent(); pApplication && !m_pConfigFile)
        m_pConfigFile = pApplication->GetSettings();
    if (!m_pFrame)
    {
        m_pFrame = std::make_unique<Frame>(pCanvas, NativeView{}, nullptr, Point{}, String("%1 Frame").Arg(strName),
                                           Rect::FromSize({1, 1}));
    }
    m_pFrame->SetHostWindow(this);
}

HostWindow::~HostWindow()
{
    m_pUpdateTimer.reset();
    m_pMenu.reset();
    // The backend's half of this object is gone, so the dying windows must not reach it.
    UnbindFrame();
    m_pFrame.reset();
}

// Opening and closing

void HostWindow::Create(const HostWindowParams& params)
{
    if (!m_pFrame || HasNativeView())
        return;

    m_rectWindow = FitToScreens(params.rect, params);
    m_bMaximized = params.bMaximized;
    OpenNative(params);
}

void HostWindow::CreateWithSavedGeometry(const HostWindowParams& params)
{
    if (!m_pFrame || !m_pConfigFile || HasNativeView())
        return;

    m_rectWindow = FitToScreens(ReadSavedRect(params), params);
    const Rect content = PlatformSupportFactory::ContentRectForFrameRect(m_rectWindow, params.style);
    if (const Rect clamped = ClampToSizeLimits(content); clamped != content)
        m_rectWindow = PlatformSupportFactory::FrameRectForContentRect(clamped, params.style);

    m_bMaximized =
        params.bKeepSize ? params.bMaximized : m_pConfigFile->GetBool(GeometryKey(kMaximizedValue), params.bMaximized);
    m_bSaveGeometry = true;
    OpenNative(params);
}

void HostWindow::OpenNative(const HostWindowParams& params)
{
    m_style = params.style;
    if (params.parentView != NativeView{})
        m_style.m_bBorderless = true;

    UnbindFrame();
    CreateNative(params.ownerView, params.parentView, params.strTitle);
    if (!HasNativeView())
        return;

    m_pFrame->SetOrigin({});
    UpdateClientRect();
    m_pDrawContext = std::make_unique<MemoryDrawContext>(String("%1 Memory DrawContext").Arg(GetName()));
    BindFrame();
    if (params.bShow && m_bTopLevel)
        Show(Activate::Yes);
}

void HostWindow::SaveGeometry()
{
    if (!std::exchange(m_bAnnouncingEnd, true))
    {
        const Util::ScopeExit done([this] { m_bAnnouncingEnd = false; });
        sigPreDestroy();
        sigPreDestroy(this);
    }
    if (!HasNativeView())
        return;

    if (m_bSaveGeometry)
    {
        m_pConfigFile->SetString(GeometryKey(kGeometryValue), GetWindowRect().ToString());
        m_pConfigFile->SetBool(GeometryKey(kMaximizedValue), IsZoomed());
    }
    if (m_pUpdateTimer)
        m_pUpdateTimer->Stop();
    OnDestroyingNative();
    if (ApplicationContext* pApplication = ApplicationContext::GetCurrent())
        pApplication->OnNativeViewDestroying(m_pNativeView);

    m_bShown = m_bMaximized = m_bClosing = false;
    UnbindFrame();
}

String HostWindow::GeometryKey(const char* pszValueName) const
{
    return String("HostWindowGeometry/") + GetName() + "." + pszValueName;
}

Rect HostWindow::ReadSavedRect(const HostWindowParams& params) const
{
    const Rect saved = Rect::FromString(m_pConfigFile->GetString(GeometryKey(kGeometryValue)));
    if (saved.IsEmpty())
        return params.rect;
    return params.bKeepSize ? Rect::FromPointAndSize(saved.TopLeft(), params.rect.GetSize()) : saved;
}

Rect HostWindow::FitToScreens(const Rect& rect, const HostWindowParams& params) const
{
    if (!params.bFitToScreens || params.parentView != NativeView{})
        return rect;
    const Rect fitted = FitRectToScreens(rect);
    return m_bKeepSizeWhenFitting ? Rect::FromPointAndSize(fitted.TopLeft(), rect.GetSize()) : fitted;
}

// What it holds

void HostWindow::SetFrame(scoped_ptr<Frame> pFrame)
{
    m_pFrame = std::move(pFrame);
    if (!m_pFrame)
        return;
    m_pFrame->SetHostWindow(this);
    BindFrame();
}

void HostWindow::BindFrame()
{
    m_pFrame->SetNativeView(m_pNativeView, m_pDrawContext.get());
}

void HostWindow::UnbindFrame()
{
    if (m_pFrame)
        m_pFrame->SetNativeView({}, nullptr);
}

Menu* HostWindow::GetMenu()
{
    if (!m_pFrame)
        return nullptr;
    if (!m_pMenu)
    {
        m_pMenu = PlatformSupportFactory::CreateMenu();
        m_pMenu->SetHostWindow(this);
    }
    return m_pMenu.get();
}

// Ticks and hooks

void HostWindow::SetUICodeToken(const shared_ptr<CanvasUICodeToken>& pToken)
{
    m_pUICodeToken = pToken;
    if (m_pUpdateTimer)
        m_pUpdateTimer->SetUICodeToken(pToken);
}

void HostWindow::StartUpdateTimer(uint32_t uIntervalMs)
{
    if (!m_pFrame)
        return;
    if (!m_pUpdateTimer)
        m_pUpdateTimer = std::make_unique<UpdateTimer>(*this, uIntervalMs);
    m_pUpdateTimer->SetUICodeToken(m_pUICodeToken);
    m_pUpdateTimer->Start();
}

void HostWindow::SetUpdateInterval(uint32_t uIntervalMs)
{
    if (m_pUpdateTimer)
        m_pUpdateTimer->SetInterval(uIntervalMs);
}

void HostWindow::SetIdleHook(IdleHook hook, void* pContext)
{
    m_pfnIdle = hook;
    m_pIdleContext = pContext;
}

void HostWindow::RunIdleHook()
{
    if (m_bInIdle || !m_pfnIdle || !m_pIdleContext)
        return;

    const WeakGuard alive(this);
    const Util::ScopeExit leave([&] {
        if (alive)
            m_bInIdle = false;
    });
    m_bInIdle = true;
    m_pfnIdle(m_pIdleContext);
}

void HostWindow::SetKeyHandlers(KeyboardMessageHandler* pBeforeFrame, KeyboardMessageHandler* pAfterFrame)
{
    m_pPreKeyHandler = pBeforeFrame;
    m_pPostKeyHandler = pAfterFrame;
}

void HostWindow::SetCustomEventHandler(CustomEventHandler handler, void* pContext,
                                       const std::vector<uint32_t>& eventTypes)
{
    m_pfnCustomEvent = handler;
    m_pCustomEventContext = pContext;
    m_customEventTypes = eventTypes;
}

void HostWindow::SetHostValue(uint32_t uValue, bool bSet)
{
    m_uHostValue = uValue;
    m_bHostValueSet = bSet;
}

void HostWindow::SetHostPointer(void* pPointer, bool bSet)
{
    m_pHostPointer = pPointer;
    m_bHostValueSet = bSet;
}

// Appearance

Point HostWindow::GetNativeWindowPosition() const
{
    return GetNativeWindowRect().TopLeft();
}

void HostWindow::SetVisible(bool bVisible, bool bRecordOnly)
{
    if (bRecordOnly)
        m_bShown = bVisible;
    else if (bVisible)
        Show(Activate::Yes);
    else
        Hide();
}

void HostWindow::ApplySizeLimits()
{
    const Rect clamped = ClampToSizeLimits(m_rectClient);
    if (clamped == m_rectClient)
        return;
    const Rect frame = PlatformSupportFactory::FrameRectForContentRect(clamped, m_style);
    SetWindowRect(m_rectWindow.m_left, m_rectWindow.m_top, frame.Width(), frame.Height());
}

Rect HostWindow::ClampToSizeLimits(Rect content) const
{
    return Rect::FromXYWH(content.m_left, content.m_top, ClampLength(content.Width(), m_nMinWidth, m_nMaxWidth),
                          ClampLength(content.Height(), m_nMinHeight, m_nMaxHeight));
}

void HostWindow::UpdateWindowRect()
{
    if (!HasNativeView() || !m_bTopLevel)
        return;
    m_rectWindow = GetNativeWindowRect();
    UpdateClientRect();
}

void HostWindow::UpdateClientRect()
{
    if (!HasNativeView() || !m_bTopLevel)
        return;

    const Size size = PlatformSupportFactory::ContentRectForFrameRect(m_rectWindow, m_style).GetSize();
    m_rectClient = Rect::FromPointAndSize(m_rectWindow.TopLeft(), size);
    if (m_pFrame && m_pFrame->GetSize() != size)
        m_pFrame->SetClientRect(Rect::FromSize(size));
}

void HostWindow::OnFilenamesDropped(const std::vector<String>& strFilenames)
{
    sigFilenamesDropped(strFilenames);
}

// Entries for the backend

bool HostWindow::DeliverMouseEvent(MouseEvent type, const Point& viewPos, uint32_t uFlags, int wheelDelta)
{
    const UICodeScope scope(m_pCanvas->GetUICodeToken());
    return m_pFrame && m_pFrame->OnMouseEvent(type, viewPos, uFlags, wheelDelta);
}

bool HostWindow::DeliverKeyEvent(KeyEvent type, uint32_t uKey, uint32_t uModifiers, bool bRepeat)
{
    using Phase = KeyboardMessageHandler::Phase;

    const UICodeScope scope(m_pCanvas->GetUICodeToken());
    const WeakGuard alive(this);
    const auto character = static_cast<int8_t>(uKey);
    bool bStop = false;
    const auto ask = [&](KeyboardMessageHandler* pHandler, Phase phase) {
        return pHandler && pHandler->HandleKeyMessage(phase, type, uKey, character, uModifiers, bRepeat, bStop);
    };

    if (ask(m_pPreKeyHandler, Phase::BeforeFrame))
        return true;
    if (bStop || !alive)
        return false;
    if (m_pFrame && m_pFrame->OnKeyEvent(type, uKey, character, uModifiers, bRepeat))
        return true;
    return alive && ask(m_pPostKeyHandler, Phase::AfterFrame);
}

uint64_t HostWindow::DeliverCustomEvent(uint64_t uCode, uint64_t uParameter)
{
    const UICodeScope scope(m_pCanvas->GetUICodeToken());
    return m_pfnCustomEvent ? m_pfnCustomEvent(m_pCustomEventContext, uCode, uParameter) : 0;
}

void HostWindow::DeliverCloseRequest()
{
    const UICodeScope scope(m_pCanvas->GetUICodeToken());
    const WeakGuard alive(this);

    m_bCloseVetoed = false;
    sigConfirmClose();
    if (!alive || m_bCloseVetoed || !HasNativeView())
        return;

    m_bClosing = true;
    HostWindow* pInstance = this;
    if (!CallFirstReceiver(*this, "sigUserClosed()", {}))
        CallFirstReceiver(*this, "sigUserClosed(Native::HostWindow*)", std::array<void*, 1>{&pInstance});
    if (alive && HasNativeView())
        DestroyNative(true);
}

} // namespace UI::Native
