#include "UI/Native/X11/Controls/Painter.h"

#include "UI/Graphics/Vector/AAPainter.h"
#include "Util/Text/Unicode.h"

#include <cmath>
#include <numbers>

namespace UI::Native::X11
{

namespace
{

constexpr int kStepsPerCorner = 6;
constexpr float kSymbolStroke = 1.6f;

struct Polyline
{
    void Add(float x, float y)
    {
        xs.push_back(x);
        ys.push_back(y);
    }

    std::vector<float> xs;
    std::vector<float> ys;
};

/// In pixels from the symbol's centre.
std::vector<PointF> PointsOf(Symbol symbol)
{
    switch (symbol)
    {
    case Symbol::Check:
        return {{-4, 0}, {-1.5f, 3}, {4, -3.5f}};
    case Symbol::ChevronRight:
        return {{-2, -4}, {2, 0}, {-2, 4}};
    case Symbol::ChevronDown:
        return {{-4, -2}, {0, 2}, {4, -2}};
    case Symbol::ChevronUp:
        return {{-4, 2}, {0, -2}, {4, 2}};
    case Symbol::Folder:
        return {{-7, -5}, {-2, -5}, {0, -3}, {7, -3}, {7, 6}, {-7, 6}};
    case Symbol::File:
        return {{-5, -6}, {1, -6}, {5, -2}, {5, 7}, {-5, 7}};
    }
    return {};
}

} // namespace

int Painter::GetIndent(Align align, int slack)
{
    return align == Align::Right ? slack : align == Align::Centre ? slack / 2 : 0;
}

void Painter::FillRounded(const Rect& rect, uint32_t color, int radius) const
{
    const Rect inner = rect.Inset(radius);
    const Point clockwiseCentres[] = {{inner.m_right + 1, inner.m_bottom + 1},
                                      {inner.m_left, inner.m_bottom + 1},
                                      {inner.m_left, inner.m_top},
                                      {inner.m_right + 1, inner.m_top}};
    Polyline outline;
    int firstStep = 0;
    for (const Point& centre : clockwiseCentres)
    {
        for (int step = firstStep; step <= firstStep + kStepsPerCorner; ++step)
        {
            const double angle = step * std::numbers::pi / (2 * kStepsPerCorner);
            outline.Add(static_cast<float>(centre.m_x + radius * std::cos(angle)),
                        static_cast<float>(centre.m_y + radius * std::sin(angle)));
        }
        firstStep += kStepsPerCorner;
    }
    AAPainter(m_dc.GetName(), m_dc).FillPolygon({outline.xs, outline.ys}, color);
}

void Painter::Plate(const Rect& rect, uint32_t fill, uint32_t outline) const
{
    FillRounded(rect, outline);
    FillRounded(rect.Inset(1), fill, Theme::kCornerRadius - 1);
}

void Painter::Draw(Symbol symbol, const Rect& rect, uint32_t color) const
{
    const Point centre = rect.TopLeft() + Point{rect.Width() / 2, rect.Height() / 2};
    Polyline line;
    for (const PointF& point : PointsOf(symbol))
        line.Add(static_cast<float>(centre.m_x) + point.m_x, static_cast<float>(centre.m_y) + point.m_y);

    AAPainter painter(m_dc.GetName(), m_dc);
    if (symbol == Symbol::Folder || symbol == Symbol::File)
        painter.FillPolygon({line.xs, line.ys}, color);
    else
        painter.StrokePolyline({line.xs, line.ys}, color, {.m_width = kSymbolStroke});
}

void Painter::Text(const Rect& rect, const String& strText, uint32_t color, Align align) const
{
    const String strShown = Elide(strText, rect.Width());
    const int indent = GetIndent(align, rect.Width() - m_font.GetTextWidth(strShown));
    m_dc.DrawText(m_font, rect.TopLeft() + Point{indent, (rect.Height() + 1 - m_font.GetLineHeight()) / 2}, strShown,
                  color, kOpaque);
}

String Painter::Elide(const String& strText, int width) const
{
    if (m_font.GetTextWidth(strText) <= width)
        return strText;

    const std::u32string text = Util::Unicode::DecodeUTF8(strText.View()).value_or(U"");
    const auto keeping = [&](size_t uEachEnd) {
        const std::u32string kept = text.substr(0, uEachEnd) + U'…' + text.substr(text.size() - uEachEnd);
        return String(Util::Unicode::EncodeUTF8(kept).value_or(""));
    };
    size_t uEachEnd = 0;
    while (uEachEnd < text.size() / 2 && m_font.GetTextWidth(keeping(uEachEnd + 1)) <= width)
        ++uEachEnd;
    return keeping(uEachEnd);
}

} // namespace UI::Native::X11
