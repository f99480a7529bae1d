#include "UI/Widgets/Text.h"

#include "UI/Core/Canvas.h"
#include "UI/Core/Frame.h"
#include "UI/Graphics/DIBits.h"
#include "UI/Graphics/Font.h"
#include "UI/Graphics/MemoryDrawContext.h"
#include "UI/Widgets/FollowPaletteColor.h"
#include "Util/Text/Unicode.h"

#include <cmath>

namespace UI
{
namespace
{

constexpr const char* kEllipsis = "...";

/// On a white mask, the lack of red gives the coverage, and blue tells the shadow from the text.
constexpr uint32_t kMaskText = 0x000000;
constexpr uint32_t kMaskShadow = 0x0000FF;

const Font* FindFont(const Frame* pFrame, checked_uint font)
{
    return pFrame ? pFrame->GetCanvas()->GetFont(font) : nullptr;
}

unsigned EndOfCharacter(const String& strText, unsigned uStart)
{
    return static_cast<unsigned>(Util::Unicode::NextCharacterStart(strText.View(), uStart));
}

} // namespace

Text::Text(Frame* pFrame, Window* pParent, const String& strName, const String& strText, const TextOptions& options)
    : Window(pFrame, pParent, strName),
      m_strText(strText),
      m_font(options.m_font),
      m_paletteColor(options.m_paletteColor)
{
    SetDesignRole(options.m_role);
    SetEnabled(false);
    SetColor(options.m_color.ValueOr(pFrame->GetColorTable()[Frame::kTextColor]));
    Text::OnPaletteChanged();
    UpdateLayout();
    if (options.m_position.IsValid())
        SetGeometry(Rect::FromPointAndSize(options.m_position.Value(), GetSize()));
    RenderCache();
}

void Text::SetText(const String& strText)
{
    if (strText == m_strText)
        return;
    m_strText = strText;
    UpdateLayout();
    RenderCache();
}

void Text::SetFont(checked_uint font)
{
    if (font == m_font)
        return;
    m_font = font;
    UpdateLayout();
    RenderCache();
}

void Text::SetPreRendered(bool bPreRendered)
{
    if (std::exchange(m_bPreRendered, bPreRendered) != bPreRendered)
        RenderCache();
}

void Text::SetShadow(checked_uint color, const Point& offset)
{
    m_shadowColor = color;
    m_shadowOffset = offset;
    UpdateLayout();
    RenderCache();
}

void Text::SetBackground(checked_uint color, uint32_t uBevelWidth)
{
    m_backgroundColor = color;
    m_uBevelWidth = uBevelWidth;
    Invalidate();
}

int Text::GetTextWidth(const String& strText) const
{
    return MeasureText(GetFrame(), strText, m_font).m_xWidth;
}

Size Text::MeasureText(const Frame* pFrame, const String& strText, checked_uint font)
{
    const Font* pFont = FindFont(pFrame, font);
    return pFont ? Size{pFont->GetTextWidth(strText), pFont->GetLineHeight()} : Size{};
}

checked_uint Text::GetCharIndexAt(int x) const
{
    if (m_strText.IsEmpty())
        return {};

    int left = 0;
    for (unsigned uIndex = 0; uIndex < m_strText.GetLength();)
    {
        const unsigned uNext = EndOfCharacter(m_strText, uIndex);
        const int right = GetTextWidth(m_strText.Left(uNext));
        if ((left + right) / 2 > x)
            return uIndex;
        left = right;
        uIndex = uNext;
    }
    return m_strText.GetLength();
}

String Text::ElideText(const String& strText, int maxWidth) const
{
    if (GetTextWidth(strText) < maxWidth)
        return strText;

    unsigned uKept = 0;
    while (uKept < strText.GetLength())
    {
        const unsigned uNext = EndOfCharacter(strText, uKept);
        if (GetTextWidth(strText.Left(uNext) + kEllipsis) >= maxWidth)
            break;
        uKept = uNext;
    }
    return strText.Left(uKept) + kEllipsis;
}

void Text::Paint(DrawContext& dc)
{
    if (m_backgroundColor.IsValid())
        PaintBackground(dc);

    if (m_pPreRendered)
        DIBits::DrawAt(m_pPreRendered, dc, {0, 0}, GetPaintAlpha());
    else
        PaintText(dc, GetColor(), m_shadowColor.Value(), GetPaintAlpha());
}

void Text::OnColorChanged(uint32_t)
{
    RenderCache();
}

void Text::OnPaletteChanged()
{
    FollowPaletteColor(*this, m_paletteColor);
}

bool Text::OnMouseDown(const Point&, uint32_t)
{
    sigClicked();
    return true;
}

bool Text::OnMouseDoubleClick(const Point&, uint32_t)
{
    sigDoubleClicked();
    return true;
}

void Text::UpdateLayout()
{
    const auto [width, height] = MeasureText(GetFrame(), m_strText, m_font);
    const Point shadow = GetShadowOffset();
    SetSize(m_strText.IsEmpty() ? 0 : width + std::abs(shadow.m_x), height + std::abs(shadow.m_y));
}

void Text::RenderCache()
{
    m_pPreRendered = m_bPreRendered && !m_strText.IsEmpty() ? RenderImage() : nullptr;
    Invalidate();
}

shared_ptr<DIBits> Text::RenderImage() const
{
    MemoryDrawContext mask("Pre-rendered Text");
    mask.SetSize(GetSize());
    mask.FillRect(GetBounds(), FillMode::Filled, kWhite, kOpaque);
    PaintText(mask, kMaskText, kMaskShadow, kOpaque);

    shared_ptr<DIBits> pImage = mask.CopyRegion();
    pImage->SetHasAlpha(true);
    TransformPixels(pImage->View(), [this](uint32_t pixel) {
        const bool bShadow = m_shadowColor.IsValid() && BlueOf(pixel) != 0;
        return WithAlpha(bShadow ? m_shadowColor.Value() : GetColor(), kOpaque - RedOf(pixel));
    });
    return pImage;
}

Point Text::GetShadowOffset() const
{
    return m_shadowColor.IsValid() ? m_shadowOffset : Point{};
}

void Text::PaintBackground(DrawContext& dc) const
{
    const uint32_t uColor = m_backgroundColor.Value();
    const auto transparency = static_cast<float>(kOpaque - AlphaOf(uColor));

    Rect ring = GetBounds();
    for (uint32_t uRing = 0; uRing < m_uBevelWidth && ring.HasArea(); ++uRing)
    {
        const float faded = transparency * (static_cast<float>(uRing) + 0.5f) / static_cast<float>(m_uBevelWidth);
        dc.FillRect(ring, FillMode::Outline, uColor, static_cast<int>(std::lround(kOpaque - faded)));
        ring = ring.Inset(1);
    }
    dc.FillRect(ring, FillMode::Filled, uColor, AlphaOf(uColor));
}

void Text::PaintText(DrawContext& dc, uint32_t uTextColor, uint32_t uShadowColor, uint8_t alpha) const
{
    const Font* pFont = FindFont(GetFrame(), m_font);
    if (!pFont)
        return;

    // A shadow to the left or above pushes the text the other way.
    const Point shadow = GetShadowOffset();
    const Point origin{std::max(-shadow.m_x, 0), std::max(-shadow.m_y, 0)};
    if (m_shadowColor.IsValid())
        dc.DrawText(*pFont, origin + shadow, m_strText, uShadowColor, alpha);
    dc.DrawText(*pFont, origin, m_strText, uTextColor, alpha);
}

} // namespace UI
