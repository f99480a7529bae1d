#include "UI/Widgets/Scrolling/ScrollBar.h"

#include "UI/Core/Frame.h"

#include <cmath>

namespace UI
{

namespace
{

constexpr int kArrowStepsPerPage = 10;
constexpr float kPixelsPerNotch = 3.0f;
constexpr float kFastWheelFactor = 10.0f;

/// amount * numerator / denominator, in single precision.
float Scale(int64_t amount, int64_t numerator, int64_t denominator)
{
    return static_cast<float>(amount) * static_cast<float>(numerator) / static_cast<float>(denominator);
}

int Round(float fValue)
{
    return static_cast<int>(std::lround(fValue));
}

} // namespace

ScrollBar::ScrollBar(Frame* pFrame, Window* pParent, const String& strName, Orientation orientation)
    : Window(pFrame, pParent, strName), m_orientation(orientation)
{}

// The range and the thumb

void ScrollBar::SetRange(const IntRange& range, int position, int page)
{
    if (range == m_range && position == m_position && page == m_page)
        return;
    m_range = range;
    m_position = HasRange() ? range.Clamp(position) : 0;
    m_page = page;
    UpdateThumb();
}

void ScrollBar::Reset()
{
    SetRange({1, 0}, 0, 0);
}

int ScrollBar::GetTrackLength() const
{
    return IsHorizontal() ? GetTrackRect().Width() : GetTrackRect().Height();
}

int ScrollBar::ComputeThumbLength() const
{
    const int trackLength = GetTrackLength();
    if (!HasRange() || m_page <= 0)
        return trackLength;
    const int length = Round(Scale(trackLength, m_page, m_range.Count() + m_page));
    return std::max(GetMinimumThumbLength(), std::min(length, trackLength));
}

void ScrollBar::UpdateThumb()
{
    m_thumbLength = HasRange() ? ComputeThumbLength() : 0;
    m_thumbOffset =
        CanScroll()
            ? Round(Scale(GetTrackLength() - m_thumbLength, int64_t{m_position} - m_range.m_min, m_range.Span()))
            : 0;
    Invalidate(GetTrackRect());
}

void ScrollBar::UserScrollTo(int position)
{
    position = m_range.Clamp(position);
    if (!HasRange() || std::exchange(m_position, position) == position)
        return;
    UpdateThumb();
    sigUserScrolled(position);
}

void ScrollBar::UserScrollBy(int delta)
{
    UserScrollTo(m_range.Clamp(int64_t{m_position} + delta));
}

void ScrollBar::DragThumbTo(int offset)
{
    const int travel = GetTrackLength() - m_thumbLength;
    if (CanScroll() && travel > 0)
        UserScrollTo(
            m_range.Clamp(std::llround(static_cast<float>(m_range.m_min) + Scale(m_range.Span(), offset, travel))));
}

// The mouse

int ScrollBar::AlongTrack(const Point& pos) const
{
    const Point inTrack = pos - GetTrackRect().TopLeft();
    return IsHorizontal() ? inTrack.m_x : inTrack.m_y;
}

ScrollBar::Element ScrollBar::ElementAt(const Point& pos) const
{
    if (GetDecreaseArrowRect().Contains(pos))
        return Element::DecreaseArrow;
    if (GetIncreaseArrowRect().Contains(pos))
        return Element::IncreaseArrow;
    if (!GetTrackRect().Contains(pos))
        return Element::None;

    // A thumb without length can still be caught, by the pixel on either side.
    const IntRange thumb = m_thumbLength == 0 ? IntRange{-1, 0} : IntRange{0, m_thumbLength - 1};
    const int inThumb = AlongTrack(pos) - m_thumbOffset;
    return thumb.m_min <= inThumb && inThumb <= thumb.m_max ? Element::Thumb : Element::Track;
}

/// One step of the pressed arrow, or one page towards `pos`.
void ScrollBar::Advance(const Point& pos)
{
    if (m_pressed == Element::Track)
        UserScrollBy(AlongTrack(pos) < m_thumbOffset ? -m_page : m_page);
    else
        UserScrollBy((m_pressed == Element::DecreaseArrow ? -m_page : m_page) / kArrowStepsPerPage);
}

bool ScrollBar::OnMouseDown(const Point& pos, uint32_t)
{
    const Element element = ElementAt(pos);
    const bool bIncrease = element == Element::IncreaseArrow;
    const bool bArrow = bIncrease || element == Element::DecreaseArrow;
    if (!CanScroll() || element == Element::None)
    {
        if (bArrow)
            sigUserExtraArrowClicked(bIncrease);
        return true;
    }

    const WeakGuard alive(this);
    GetFrame()->SetCapture(this);
    if (!alive)
        return true;
    StopTracking();
    m_pressed = element;
    if (element == Element::Thumb)
    {
        m_dragOffset = AlongTrack(pos) - m_thumbOffset;
        return true;
    }

    m_delayTimer = GetFrame()->SetTimer(this, GetRepeatDelay(), TimerMode::OneShot);
    if (bArrow && m_position == (bIncrease ? m_range.m_max : m_range.m_min))
        sigUserExtraArrowClicked(bIncrease);
    else
        Advance(pos);
    return true;
}

void ScrollBar::OnTimer(uint32_t uTimerId)
{
    if (m_delayTimer == checked_uint(uTimerId))
    {
        m_delayTimer.Invalidate();
        m_repeatTimer = GetFrame()->SetTimer(this, GetRepeatInterval(), TimerMode::Repeating);
    }
    else if (m_repeatTimer == checked_uint(uTimerId))
    {
        const Point pos = GetFrame()->GetMousePosition() - GetAbsolutePosition();
        if (ElementAt(pos) == m_pressed)
            Advance(pos);
    }
}

bool ScrollBar::OnMouseMove(const Point& pos, uint32_t)
{
    if (m_pressed == Element::Thumb)
        DragThumbTo(AlongTrack(pos) - m_dragOffset);
    return true;
}

bool ScrollBar::OnMouseWheel(const Point&, int delta, uint32_t uFlags)
{
    float fPixels = static_cast<float>(delta) / kWheelNotch * -kPixelsPerNotch;
    if (uFlags & Modifier::kShift)
        fPixels *= kFastWheelFactor;
    if (uFlags & Modifier::kCommand)
        fPixels /= kPixelsPerNotch;
    DragThumbTo(Round(static_cast<float>(m_thumbOffset) + fPixels));
    return true;
}

bool ScrollBar::OnMouseUp(const Point&, uint32_t)
{
    if (GetFrame()->GetCapture() == this)
        GetFrame()->ReleaseCapture();
    StopTracking();
    return true;
}

void ScrollBar::StopTracking()
{
    m_pressed = Element::None;
    Invalidate();
    for (checked_uint* pTimer : {&m_delayTimer, &m_repeatTimer})
    {
        if (pTimer->IsValid())
            GetFrame()->KillTimer(std::exchange(*pTimer, {}).Value());
    }
}

} // namespace UI
