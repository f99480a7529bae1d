#include "UI/Widgets/Values/Knob.h"

#include "UI/Core/Frame.h"
#include "UI/Native/Keys.h"

#include <cmath>

namespace UI
{

namespace
{
constexpr float kRangePerPixel = 0.01f;
}

void Knob::SetPosition(int position)
{
    if (position == m_position)
        return;
    m_position = m_range.Clamp(position);
    Invalidate();
    sigPositionChanged(int{m_position});
}

void Knob::SetUserPosition(int position)
{
    if (std::exchange(m_position, position) != position)
        sigUserPositionChanged(position);
}

void Knob::SetRange(const IntRange& range)
{
    if (std::exchange(m_range, range) == range)
        return;
    Invalidate();
    SetPosition(m_range.Clamp(m_position));
}

void Knob::SetAngleRange(const AngleRange& angles)
{
    if (std::exchange(m_angles, angles) != angles)
        Invalidate();
}

float Knob::PositionToAngle(int position) const
{
    const auto fMin = static_cast<float>(m_range.m_min);
    const auto fMax = static_cast<float>(m_range.m_max);
    if (fMin == fMax)
        return m_angles.m_start;
    return m_angles.m_start +
           (m_angles.m_end - m_angles.m_start) * (static_cast<float>(position) - fMin) / (fMax - fMin);
}

int Knob::AngleToPosition(float fAngle) const
{
    const auto fMin = static_cast<float>(m_range.m_min);
    const auto fMax = static_cast<float>(m_range.m_max);
    if (m_angles.m_start == m_angles.m_end)
        return m_range.m_min;

    const float fPosition = fMin + (fMax - fMin) * (fAngle - m_angles.m_start) / (m_angles.m_end - m_angles.m_start);
    return m_range.Clamp(static_cast<int64_t>(std::fmin(std::fmax(fPosition, fMin), fMax)));
}

bool Knob::OnMouseDown(const Point& pos, uint32_t)
{
    if (IsAltDown())
    {
        sigAltClicked();
        return true;
    }
    m_anchorPoint = pos;
    m_anchorPosition = m_position;
    GetFrame()->SetCapture(this);
    return true;
}

bool Knob::OnMouseMove(const Point& pos, uint32_t)
{
    if (GetFrame()->GetCapture() != this)
        return false;

    const Point moved = pos - std::exchange(m_anchorPoint, pos);
    const float fChange =
        static_cast<float>(moved.m_x - moved.m_y) * kRangePerPixel * static_cast<float>(m_range.Count());
    const int position = m_range.Clamp(std::llround(static_cast<float>(m_anchorPosition) + fChange));

    const WeakGuard alive(this);
    if (position != m_position)
    {
        SetPosition(position);
        if (alive)
            sigUserPositionChanged(int{m_position});
    }
    if (alive)
        m_anchorPosition = m_position;
    return true;
}

bool Knob::OnMouseUp(const Point&, uint32_t)
{
    if (GetFrame()->GetCapture() != this)
        return false;
    GetFrame()->ReleaseCapture();
    return true;
}

} // namespace UI
