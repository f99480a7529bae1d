#pragma once

#include "UI/Core/Window.h"
#include "UI/Widgets/Values/IntRange.h"

#include <numbers>

namespace UI
{

/// The angles of a knob's two ends: radians, counter-clockwise from three o'clock.
struct AngleRange
{
    float m_start = static_cast<float>(1.25 * std::numbers::pi);
    float m_end = static_cast<float>(-0.25 * std::numbers::pi);

    bool operator==(const AngleRange&) const = default;
};

/// The behaviour of a rotary control: a drag of 100 pixels up or to the right crosses its range. Subclasses paint.
class Knob : public Window
{
    OBJECT(UI::Knob, Window);

public:
    static constexpr IntRange kDefaultRange{-10000, 10000};

    Knob(Frame* pFrame, Window* pParent, const String& strName) : Window(pFrame, pParent, strName) {}

    SIGNAL(sigPositionChanged, int nPos);
    SIGNAL(sigUserPositionChanged, int nPos);
    SIGNAL(sigAltClicked);

    void SetPosition(int position);
    int GetPosition() const { return m_position; }
    void SetRange(const IntRange& range);
    const IntRange& GetRange() const { return m_range; }
    void SetAngleRange(const AngleRange& angles);
    const AngleRange& GetAngleRange() const { return m_angles; }

    float PositionToAngle(int position) const;
    int AngleToPosition(float fAngle) const;

    /// Neither clamps nor repaints.
    virtual void SetUserPosition(int position);

    void Paint(DrawContext& dc) override = 0;
    bool ThirdQuery() const override { return true; }
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnMouseMove(const Point& pos, uint32_t uFlags) override;

private:
    int m_position = 0;
    IntRange m_range = kDefaultRange;
    AngleRange m_angles;
    Point m_anchorPoint; ///< Of the press or the last move, like the position below.
    int m_anchorPosition = 0;
};

} // namespace UI
