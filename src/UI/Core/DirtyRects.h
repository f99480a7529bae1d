#pragma once

#include "UI/Graphics/Geometry.h"

#include <vector>

namespace UI
{

/// The areas of a frame that wait to be painted. Neighbours merge where that wastes little, so the list stays short.
class DirtyRects
{
public:
    void Merge(const Rect& rect);
    void Append(const Rect& rect) { m_rects.push_back(rect); }
    void Clear() { m_rects.clear(); }

    bool IsEmpty() const { return m_rects.empty(); }
    const std::vector<Rect>& Get() const { return m_rects; }

private:
    std::vector<Rect> m_rects;
};

} // namespace UI
