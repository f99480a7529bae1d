#include "UI/Core/DirtyRects.h"

namespace UI
{

namespace
{

/// A union may be up to this many times as large as its two parts together.
constexpr int kMaxGrowth = 2;

int64_t Area(const Rect& rect)
{
    return int64_t{rect.Width()} * rect.Height();
}

bool IsWorthMerging(const Rect& entry, const Rect& rect)
{
    const bool bTouching = Rect::Intersect(entry.Inset(-1), rect).HasArea();
    return bTouching && Area(Rect::Union(entry, rect)) < kMaxGrowth * (Area(entry) + Area(rect));
}

} // namespace

void DirtyRects::Merge(const Rect& rect)
{
    const auto matches = [&](const Rect& entry) { return IsWorthMerging(entry, rect); };
    const auto first = std::ranges::find_if(m_rects, matches);
    if (first == m_rects.end())
    {
        Append(rect);
        return;
    }

    *first = Rect::Union(*first, rect);
    for (auto later = first + 1; later != m_rects.end(); ++later)
    {
        if (matches(*later))
            *first = Rect::Union(*first, *later);
    }
    m_rects.erase(std::remove_if(first + 1, m_rects.end(), matches), m_rects.end());
}

} // namespace UI
