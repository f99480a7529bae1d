#include "UI/Native/X11/Placement.h"

#include "UI/Native/X11/Server/Connection.h"
#include "UI/Native/X11/View.h"

#include <algorithm>

namespace UI::Native::X11
{
namespace
{

/// How far a window opens from another that has its corner where it would open.
constexpr int kLeastCascade = 24;
constexpr int kMostCascades = 16;

struct Extents
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

int64_t Overlap(const Rect& a, const Rect& b)
{
    const Rect common = Rect::Intersect(a, b);
    return common.IsEmpty() ? 0 : int64_t{common.Width()} * common.Height();
}

// The desktop's area less the panels, as the window manager tells it; the whole screen without one.
Rect GetWorkArea(const Connection& connection)
{
    const Property area = connection.GetProperty(connection.GetRoot(), connection.GetAtom("_NET_WORKAREA"));
    const Property desktop = connection.GetProperty(connection.GetRoot(), connection.GetAtom("_NET_CURRENT_DESKTOP"));
    const size_t index = desktop.words.empty() ? 0 : desktop.words.front();
    if (area.words.size() < 4 * (index + 1))
        return kEmptyRect;
    const auto word = [&](size_t i) { return static_cast<int>(area.words[4 * index + i]); };
    return Rect::FromXYWH(word(0), word(1), word(2), word(3));
}

// The frame that the window manager draws around its windows, as it drew it around the owner's.
Extents GetFrameExtents(const Connection& connection, NativeView topLevel)
{
    const Property extents =
        topLevel == kNone ? Property{} : connection.GetProperty(topLevel, connection.GetAtom("_NET_FRAME_EXTENTS"));
    if (extents.words.size() < 4)
        return {};
    const auto word = [&](size_t i) { return static_cast<int>(extents.words[i]); };
    return {word(0), word(1), word(2), word(3)};
}

Rect ChooseScreen(const Connection& connection, const Rect& near)
{
    const std::vector<Rect> screens = connection.GetScreens();
    return *std::ranges::max_element(screens, {}, [&](const Rect& screen) { return Overlap(screen, near); });
}

bool IsCornerTaken(const Point& corner, NativeView owner)
{
    return std::ranges::any_of(View::GetAll(), [&](NativeView id) {
        const View* pView = View::Find(id);
        if (!pView || pView->GetKind() != View::Kind::Managed || !pView->IsShown() || id == owner)
            return false;
        const Point other = pView->GetScreenRect().TopLeft();
        return std::abs(other.m_x - corner.m_x) < kLeastCascade / 2 &&
               std::abs(other.m_y - corner.m_y) < kLeastCascade / 2;
    });
}

} // namespace

Rect PlaceOnWorkArea(const Connection& connection, const Rect& inside, NativeView owner)
{
    const NativeView ownerTopLevel = owner == kNone ? kNone : connection.GetTopLevel(owner);
    const Rect ownerRect = ownerTopLevel == kNone ? kEmptyRect : connection.GetScreenRect(ownerTopLevel);
    const Point pointer = connection.QueryPointer().screenPos;
    const Rect near = ownerRect.IsEmpty() ? Rect::FromXYWH(pointer.m_x, pointer.m_y, 1, 1) : ownerRect;

    const Rect screen = ChooseScreen(connection, near);
    const Rect work = Rect::Intersect(screen, GetWorkArea(connection));
    const Rect area = work.IsEmpty() ? screen : work;
    const Extents frame = GetFrameExtents(connection, ownerTopLevel);

    // The inside as large as fits with its frame, then its frame moved inside.
    const int width = std::clamp(inside.Width(), 1, std::max(1, area.Width() - frame.left - frame.right));
    const int height = std::clamp(inside.Height(), 1, std::max(1, area.Height() - frame.top - frame.bottom));
    const auto fit = [&](Point corner) {
        corner.m_x = std::clamp(corner.m_x, area.m_left + frame.left, area.m_right + 1 - frame.right - width);
        corner.m_y = std::clamp(corner.m_y, area.m_top + frame.top, area.m_bottom + 1 - frame.bottom - height);
        return corner;
    };

    const int step = std::max(kLeastCascade, frame.top + frame.left);
    Point corner = fit(inside.TopLeft());
    for (int cascade = 0; cascade < kMostCascades && IsCornerTaken(corner, owner); ++cascade)
    {
        Point next = fit({corner.m_x + step, corner.m_y + step});
        // At the area's bottom the cascade goes up instead, and at its corner it starts again at its top.
        if (next.m_y == corner.m_y)
            next = fit({corner.m_x + step, corner.m_y - step});
        if (next == corner)
            next = fit({area.m_left + frame.left + (cascade + 1) * step, area.m_top});
        corner = next;
    }
    return Rect::FromPointAndSize(corner, {width, height});
}

} // namespace UI::Native::X11
