#pragma once

#include "UI/Graphics/Geometry.h"
#include "UI/Native/NativeView.h"

#include <cstdlib>

namespace UI::Native::X11
{

/// X11 knows no double clicks. Presses make a run while they come quickly, with one button and in one place.
class ClickCounter
{
public:
    struct Press
    {
        NativeView view{};
        unsigned uButton = 0;
        Point pos;
        uint32_t uTimeMs = 0; ///< May wrap.
    };

    /// The press's place in its run, from 1.
    unsigned Count(const Press& press)
    {
        const Point moved = press.pos - m_last.pos;
        const bool bSameRun = press.view == m_last.view && press.uButton == m_last.uButton &&
                              press.uTimeMs - m_last.uTimeMs <= kMaxPauseMs && std::abs(moved.m_x) <= kMaxMove &&
                              std::abs(moved.m_y) <= kMaxMove;
        m_last = press;
        m_uCount = bSameRun ? m_uCount + 1 : 1;
        return m_uCount;
    }

private:
    static constexpr uint32_t kMaxPauseMs = 400;
    static constexpr int kMaxMove = 4;

    Press m_last;
    unsigned m_uCount = 0;
};

} // namespace UI::Native::X11
