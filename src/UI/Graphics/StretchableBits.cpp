/*
 * Cuts the source and the target size into three columns and three rows at the same border widths,
 * then scales the nine source slices into their counterparts. The source image is kept, so a new
 * size is always stretched from the original pixels and not from an earlier result.
 */
#include "UI/Graphics/StretchableBits.h"

#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Graphics/StretchBits.h"

#include <array>

namespace UI
{
namespace
{

/// Where the three slices along one axis begin, and where the last one ends.
using Cuts = std::array<int, 4>;

// Length 10 with borders 3 and 4 gives 0, 3, 6, 10, so the slices are 0-2, 3-5 and 6-9. Borders
// that use up the whole length leave the middle slice empty.
Cuts CutsOf(int length, int firstBorder, int lastBorder)
{
    return {0, firstBorder, length - lastBorder, length};
}

Rect SliceOf(const Cuts& columns, size_t column, const Cuts& rows, size_t row)
{
    return {columns[column], columns[column + 1] - 1, rows[row], rows[row + 1] - 1};
}

} // namespace

StretchableBits::StretchableBits(const String& resourceName, int left, int right, int top, int bottom)
    : m_pSource(PNG::LoadResourceBitmap(resourceName)),
      m_pStretched(m_pSource ? m_pSource : DIBits::Create(kNoSize)),
      m_left(left),
      m_right(right),
      m_top(top),
      m_bottom(bottom)
{
    // The last size is still unset here, so if the borders fit, this replaces the shared source
    // with an image of its own.
    SetSize(GetWidth(), GetHeight());
}

void StretchableBits::SetSize(int width, int height)
{
    const Size size{width, height};
    if (!m_pSource || m_left + m_right > width || m_top + m_bottom > height || size == m_lastSize)
        return;

    m_pStretched = DIBits::Create(size);
    m_lastSize = size;

    const Cuts sourceColumns = CutsOf(m_pSource->GetWidth(), m_left, m_right);
    const Cuts sourceRows = CutsOf(m_pSource->GetHeight(), m_top, m_bottom);
    const Cuts columns = CutsOf(width, m_left, m_right);
    const Cuts rows = CutsOf(height, m_top, m_bottom);
    for (size_t row = 0; row + 1 < rows.size(); ++row)
        for (size_t column = 0; column + 1 < columns.size(); ++column)
            StretchBits(m_pSource, SliceOf(sourceColumns, column, sourceRows, row), m_pStretched,
                        SliceOf(columns, column, rows, row));

    // A source that is all border leaves a gap, and only an image with alpha can show nothing there.
    const bool bGap = (sourceColumns[1] >= sourceColumns[2] && columns[1] < columns[2]) ||
                      (sourceRows[1] >= sourceRows[2] && rows[1] < rows[2]);
    // This has to follow the loop, because StretchBits sets the flag from the source at each call.
    if (bGap)
        m_pStretched->SetHasAlpha(true);
}

} // namespace UI
