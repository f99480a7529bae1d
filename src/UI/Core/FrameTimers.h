#pragma once

#include "UI/Core/IdMap.h"

namespace UI
{

class Frame;
class Window;

/// A frame's timers. A handler may set and kill timers, delete windows or the frame, and run a modal loop in which
/// further ticks arrive.
class FrameTimers
{
public:
    enum class Mode
    {
        Repeating,
        OneShot
    };

    explicit FrameTimers(Frame& frame) : m_frame(frame) {}

    uint32_t Set(Window* pTarget, uint32_t uIntervalMs, Mode mode);
    void Kill(uint32_t uId) { m_timers.Remove(m_timers.HandleOf(uId)); }
    void KillAllOf(const Window* pTarget);

    /// Fires the timers that are due, in the order of their ids. One that is set meanwhile waits for the next tick.
    void Dispatch(uint32_t now);

private:
    struct Timer
    {
        Window* pTarget;
        uint32_t uInterval;
        uint32_t uStart;
        Mode mode;
        bool bFiring = false;
    };

    using Handle = IdMap<Timer>::Handle;

    void Fire(const Handle& handle, uint32_t now);
    void FinishFiring(const Handle& handle, uint32_t now);

    Frame& m_frame;
    IdMap<Timer> m_timers;
};

using TimerMode = FrameTimers::Mode;

} // namespace UI
