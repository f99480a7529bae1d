/*
 * Answers from the server directly while closed, and from kept answers while open, asking for each
 * on first need.
 */
#include "UI/Native/X11/Server/PointerSnapshot.h"

#include <algorithm>

namespace UI::Native::X11
{

Point PointerSnapshot::GetPointer()
{
    if (!m_bOpen)
        return m_connection.QueryPointer().screenPos;
    if (!m_pointer)
        m_pointer = m_connection.QueryPointer().screenPos;
    return *m_pointer;
}

Rect PointerSnapshot::GetViewRect(NativeView view)
{
    if (!m_bOpen)
        return m_connection.GetScreenRect(view);
    const auto known = std::ranges::find(m_viewRects, view, &ViewRect::view);
    if (known != m_viewRects.end())
        return known->rect;
    // A dead window's empty rectangle is kept too, so it costs one question until `Forget`.
    return m_viewRects.emplace_back(ViewRect{.view = view, .rect = m_connection.GetScreenRect(view)}).rect;
}

} // namespace UI::Native::X11
