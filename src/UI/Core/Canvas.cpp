#include "UI/Core/Canvas.h"

#include "UI/Core/ApplicationContext.h"
#include "UI/Core/Frame.h"
#include "UI/Core/Palette.h"
#include "UI/Core/StringTable.h"
#include "UI/Core/ToolTipTracker.h"
#include "UI/Graphics/Font.h"
#include "UI/Native/PlatformSupportFactory.h"

namespace UI
{

namespace
{

/// Widgets ask for fonts up to this number without checking.
constexpr size_t kStandardFontCount = 3;
constexpr float kDefaultFontSize = 11.0f;

NativeView HostViewOf(const Frame* pFrame)
{
    return pFrame && pFrame->GetHostWindow() ? pFrame->GetHostWindow()->GetNativeView() : NativeView{};
}

} // namespace

Canvas::InputBlock::InputBlock(Canvas* pCanvas, const Frame* pFrameToKeep)
{
    for (Frame* pFrame : pCanvas->GetFrames())
    {
        if (pFrame != pFrameToKeep && pFrame->HasNativeView() && pFrame->IsInputEnabled())
        {
            m_blockedFrames.emplace_back(pFrame);
            pFrame->SetInputEnabled(false);
        }
    }
}

Canvas::InputBlock::~InputBlock()
{
    for (const auto& frame : m_blockedFrames)
    {
        if (frame)
            frame->SetInputEnabled(true);
    }
}

Canvas::Canvas(const String& strName, int version, uint32_t uRevision, const String& strDescription,
               const String& strLayoutFolder)
    : m_strName(strName),
      m_version(version),
      m_uRevision(uRevision),
      m_strDescription(strDescription),
      m_strLayoutFolder(strLayoutFolder),
      m_pPalette(std::make_unique<Palette>()),
      m_pToolTips(std::make_unique<ToolTipTracker>(*this))
{
    if (const ApplicationContext* pApplication = ApplicationContext::GetCurrent())
        m_pUICodeToken = pApplication->GetUICodeToken();
}

Canvas::~Canvas()
{
    // The tooltips' frame and windows report their end to this canvas, so they go while it is whole.
    m_pToolTips->CloseHostWindow();
}

// Frames

void Canvas::AddFrame(Frame* pFrame)
{
    m_frames.push_back(pFrame);
    if (m_fonts.empty())
    {
        m_fonts.assign(kStandardFontCount,
                       std::make_shared<Font>(FontDescription{.m_face = "Arial", .m_size = kDefaultFontSize}));
    }
}

void Canvas::RemoveFrame(const Frame* pFrame)
{
    std::erase(m_frames, pFrame);
    if (m_pMainFrame == pFrame)
        m_pMainFrame = nullptr;
    if (m_pKeyFrame == pFrame)
        m_pKeyFrame = nullptr;
}

Frame* Canvas::FindFrame(NativeView view) const
{
    const auto found = std::ranges::find(m_frames, view, HostViewOf);
    return view != NativeView{} && found != m_frames.end() ? *found : nullptr;
}

NativeView Canvas::GetMainView() const
{
    const NativeView view = Native::PlatformSupportFactory::GetMainWindowContentView();
    return FindFrame(view) ? view : HostViewOf(m_pMainFrame);
}

NativeView Canvas::GetViewUnderPoint(const Point& screenPos) const
{
    return Native::PlatformSupportFactory::GetViewUnderPoint(screenPos);
}

void Canvas::OnTick()
{
    // By index, since frames come and go in a tick.
    for (size_t i = 0; i < m_frames.size(); ++i)
        m_frames[i]->OnTick();
    m_pToolTips->ToolTipTick();
}

// Fonts and texts

Font* Canvas::GetFont(const checked_uint& index, FontMatch match) const
{
    if (index.Value() < m_fonts.size())
        return m_fonts[index.Value()].get();
    return m_fonts.empty() || match == FontMatch::Exact ? nullptr : m_fonts.front().get();
}

void Canvas::SetFont(uint32_t uIndex, const shared_ptr<Font>& pFont)
{
    if (uIndex >= m_fonts.size())
        m_fonts.resize(size_t{uIndex} + 1);
    m_fonts[uIndex] = pFont;
}

Util::StringTable* Canvas::GetStringTable()
{
    if (!m_pStringTable)
        m_pStringTable = std::make_shared<Util::StringTable>();
    return m_pStringTable.get();
}

// Theme values

void Canvas::SetPalette(scoped_ptr<Palette> pPalette)
{
    m_pPalette = std::move(pPalette);
}

void Canvas::SetPaletteColor(const String& strName, uint32_t uColor)
{
    if (m_pPalette)
        m_pPalette->SetColor(strName, uColor);
}

checked_uint Canvas::GetPaletteColor(const String& strName) const
{
    return m_pPalette ? m_pPalette->GetColor(strName) : checked_uint();
}

void Canvas::GetPaletteColorNames(std::vector<String>& names) const
{
    if (m_pPalette)
        m_pPalette->GetColorNames(names);
}

void Canvas::SetPaletteAlpha(const String& strName, uint8_t alpha)
{
    if (m_pPalette)
        m_pPalette->SetAlpha(strName, alpha);
}

checked_value<uint8_t> Canvas::GetPaletteAlpha(const String& strName) const
{
    return m_pPalette ? m_pPalette->GetAlpha(strName) : checked_value<uint8_t>();
}

void Canvas::GetPaletteAlphaNames(std::vector<String>& names) const
{
    if (m_pPalette)
        m_pPalette->GetAlphaNames(names);
}

void Canvas::SetPaletteBool(const String& strName, const checked_value<bool>& value)
{
    if (m_pPalette)
        m_pPalette->SetBool(strName, value);
}

checked_value<bool> Canvas::GetPaletteBool(const String& strName) const
{
    return m_pPalette ? m_pPalette->GetBool(strName) : checked_value<bool>();
}

void Canvas::GetPaletteBoolNames(std::vector<String>& names) const
{
    if (m_pPalette)
        m_pPalette->GetBoolNames(names);
}

void Canvas::SetPaletteInt(const String& strName, const checked_value<int>& value)
{
    if (m_pPalette)
        m_pPalette->SetInt(strName, value);
}

checked_value<int> Canvas::GetPaletteInt(const String& strName) const
{
    return m_pPalette ? m_pPalette->GetInt(strName) : checked_value<int>();
}

void Canvas::GetPaletteIntNames(std::vector<String>& names) const
{
    if (m_pPalette)
        m_pPalette->GetIntNames(names);
}

// Tooltips

Frame* Canvas::GetToolTipHostFrame()
{
    return m_pToolTips->GetHostFrame();
}

Native::HostWindow* Canvas::GetToolTipHostWindow() const
{
    return m_pToolTips->GetHostWindow();
}

void Canvas::SetToolTipWindow(ToolTipWindow* pWindow)
{
    m_pToolTips->SetToolTipWindow(pWindow);
}

ToolTipTimes Canvas::GetToolTipTimes() const
{
    return m_pToolTips->GetTimes();
}

void Canvas::SetToolTipTimes(const ToolTipTimes& times)
{
    m_pToolTips->SetTimes(times);
}

void Canvas::HideToolTip()
{
    m_pToolTips->HideToolTip();
}

void Canvas::OnMouseEvent(const Frame* pFrame, MouseEvent type, const Point& pos)
{
    m_pToolTips->OnMouseEvent(pFrame, type, pos);
}

void Canvas::ForgetWindow(const Window* pWindow)
{
    m_pToolTips->ForgetWindow(pWindow);
}

} // namespace UI
