#pragma once

#include <cstdint>
#include <map>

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
    void Kill(uint32_t uId) { m_timers.erase(uId); }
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
        uint64_t uSerial; ///< Ids are reused; this is not.
        bool bFiring = false;
    };

    void FinishFiring(uint32_t uId, uint64_t uSerial, uint32_t now);

    Frame& m_frame;
    std::map<uint32_t, Timer> m_timers;
    uint64_t m_uNextSerial = 0;
};

using TimerMode = FrameTimers::Mode;

} // namespace UI
