/*
 * Draws a short text in a bitmap font and lets the user retype it. FormatValue scales, maps and
 * signs a number and hands the text to SetText, which asks for a repaint; Paint then copies one
 * glyph per character from the character sheet. A double click opens an editor and passes the
 * typed text on through sigInlineEdited. The shown text stays as it was until the owner sets a new
 * one.
 */
#include "editor/Controls/Sliders/Readout.h"

#include "UI/Graphics/DrawContext.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Native/InlineEditor.h"

#include <cmath>

namespace UI
{
namespace
{

constexpr int kCell = 6;
constexpr int kSmallCapacity = 6;
constexpr int kLargeCapacity = 7;
constexpr int kEditorWidth = 45;
constexpr unsigned kDefaultDecimals = 2;

/// The rows of the character sheet. The NUL stands for a cell without a glyph.
constexpr std::string_view kSheet[] = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", {"1234567890/%.#\0 -+", 18}};

// Cells are 6 pixels square and a glyph starts one pixel in: 'C' is column 2 of row 0, so x is 13
// and y is 0. A comma borrows the glyph of the point. An unlisted character gives an invalid
// result, which Paint leaves as a gap.
checked_value<Rect> GlyphOf(char character)
{
    for (int row = 0; row < std::ssize(kSheet); ++row)
    {
        const size_t column = kSheet[row].find(character == ',' ? '.' : character);
        if (column != std::string_view::npos)
            return Rect::FromXYWH(kCell * static_cast<int>(column) + 1, kCell * row, kCell, kCell);
    }
    return {};
}

// Extends past the ends instead of clamping, and accepts reversed intervals. 0.25 from 0..1 to
// -50..50 gives -50 + 100 * 0.25 = -25.
float Map(float value, const Readout::Interval& from, const Readout::Interval& to)
{
    // An interval without length would divide by zero.
    if (from.from == from.to)
        return to.from;
    return to.from + (to.to - to.from) * (value - from.from) / (from.to - from.from);
}

// Centring leaves an odd spare cell on the right: with 3 to spare, the text starts at cell 1.
int FirstCell(Readout::Alignment alignment, int spareCells)
{
    if (alignment == Readout::Alignment::Centre)
        return spareCells / 2;
    return alignment == Readout::Alignment::Right ? spareCells : 0;
}

} // namespace

Readout::Readout(Frame* pFrame, Window* pParent, const String& strName, Kind kind, Alignment alignment)
    : Window(pFrame, pParent, strName),
      m_capacity(kind == Kind::Small ? kSmallCapacity : kLargeCapacity),
      m_alignment(alignment),
      m_pBackground(PNG::LoadResourceBitmap(kind == Kind::Small ? "UI/png/Readout/Readout_Background_Small.png"
                                                                : "UI/png/Readout/Readout_Background.png")),
      m_pCharacters(PNG::LoadResourceBitmap(kind == Kind::LargeGenerator
                                                ? "UI/png/Readout/Readout_Characters_Generator.png"
                                                : "UI/png/Readout/Readout_Characters_Zevizev.png"))
{
    const Size size = DIBits::SizeOf(m_pBackground);
    SetSize(size.m_xWidth, size.m_yHeight);
}

void Readout::SetText(const String& strText)
{
    if (strText == m_strText)
        return;
    m_strText = strText;
    Invalidate();
}

void Readout::SetStyle(Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    Invalidate();
}

void Readout::SetMapping(const checked_value<Mapping>& mapping, Sign sign)
{
    m_mapping = mapping;
    m_sign = sign;
}

void Readout::FormatValue(float fValue)
{
    fValue *= m_format.scale.ValueOr(1.0f);
    if (m_mapping.IsValid())
        fValue = Map(fValue, m_mapping.Value().input, m_mapping.Value().output);

    // Zero gets a blank, so that its digits line up with those of signed values.
    const char* pszSign = "";
    // Chosen after scaling and mapping, so that the sign belongs to the number shown.
    if (m_sign == Sign::Always && fValue >= 0.0f)
        pszSign = fValue > 0.0f ? "+" : " ";
    // 0.5 with a scale of 100, no mapping, no decimals set and the unit "%" becomes "50.00%",
    // which fills the six cells of a small readout.
    SetText(pszSign + String::Number(fValue, static_cast<int>(m_format.decimals.ValueOr(kDefaultDecimals))) +
            m_format.unit.Value());
}

checked_float Readout::ParseValue(const String& strText) const
{
    bool bIsNumber = false;
    float fValue = strText.ToFloat(&bIsNumber);
    if (!bIsNumber || !std::isfinite(fValue))
        return {};

    if (m_format.scale.Value() > 0.0f)
        fValue /= m_format.scale.Value();
    return m_mapping.IsValid() ? Map(fValue, m_mapping.Value().output, m_mapping.Value().input) : fValue;
}

void Readout::Paint(DrawContext& dc)
{
    DIBits::DrawAt(m_pBackground, dc, {}, GetPaintAlpha());
    if (!IsEnabled() || !m_pCharacters)
        return;

    // Cutting before aligning keeps the spare count from going negative; text that is too long
    // loses its end.
    const std::string_view text = m_strText.View().substr(0, static_cast<size_t>(m_capacity));
    int cell = FirstCell(m_alignment, m_capacity - static_cast<int>(text.size()));
    for (const char character : text)
    {
        if (const checked_value<Rect> glyph = GlyphOf(character); glyph.IsValid())
            dc.DrawBitmap(*m_pCharacters, glyph.Value(), {kCell * cell, -1}, GetPaintAlpha());
        ++cell;
    }
}

bool Readout::OnMouseDoubleClick(const Point& /*pos*/, uint32_t /*uFlags*/)
{
    // The readout may be destroyed while the editor is open, so the guard is tested before a
    // member is used again.
    const WeakGuard alive(this);
    const String strShown = m_strText;
    String strTyped = strShown;
    const bool bConfirmed =
        Native::RunInlineEditor(GetFrame(), strTyped,
                                {.centre = GetAbsolutePosition() + Point{GetWidth() / 2, GetHeight() / 2},
                                 .width = kEditorWidth,
                                 .alignment = Native::InlineEditorParams::Alignment::Centre});
    if (alive && bConfirmed && strTyped != strShown)
        sigInlineEdited(WithoutUnitAndPlus(strTyped));
    return true;
}

// With the unit "Hz", "+12hz" becomes "12". Case is ignored, and the unit may be left out.
String Readout::WithoutUnitAndPlus(String strText) const
{
    const String strUnit = m_format.unit.Value();
    if (const checked_uint at = strText.Find(strUnit.GetCString(), 0, String::Case::Insensitive); at.IsValid())
        strText.Remove(at.Value(), strUnit.GetLength());
    return strText.StartsWith("+") ? strText.Mid(1) : strText;
}

} // namespace UI
