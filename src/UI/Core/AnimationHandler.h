#pragma once

#include "UI/Core/IdMap.h"
#include "UI/Graphics/Geometry.h"
#include "Util/Object/Object.h"
#include "Util/Object/checked_value.h"
#include "Util/Text/String.h"

#include <cstdint>
#include <functional>

namespace UI
{

class Frame;
class MultiText;
class Text;
class Window;

/// When an animation runs and whom it tells.
struct AnimationOptions
{
    /// Lets a whole effect be asked about or cancelled at once.
    checked_uint group;
    /// With 0 the end state is applied, and the receiver called, at once.
    uint32_t uDurationMs = 0;
    /// The animation to wait for; none or 0 starts now. The start state is applied at once either way.
    checked_uint chainedAfter;
    /// Told when the animation ends or is stopped, if it still lives then.
    Object* pReceiver = nullptr;
    /// As "1slotAnimationComplete()". Not copied.
    const char* pszMember = nullptr;
    /// Animate even while animations are switched off.
    bool bForce = false;
};

/// Runs a frame's linear changes of alpha, geometry, text or a free value, a step on each tick.
///
///     handler.AnimateAlpha(pWindow, 0, 255, {.uDurationMs = 155, .pReceiver = this, .pszMember = "1slotShown()"});
///
/// Every Animate operation returns the animation's id, or 0 if it is over already.
class AnimationHandler : noncopyable
{
public:
    enum class AlphaScope
    {
        Window,
        Subtree
    };

    /// What becomes of the animations that wait for one that is stopped.
    enum class Chained
    {
        Start,
        Drop
    };

    explicit AnimationHandler(Frame& frame) : m_frame(frame) {}

    void SetAnimationsEnabled(bool bEnabled) { m_bEnabled = bEnabled; }

    uint32_t AnimateAlpha(Window* pWindow, uint8_t from, uint8_t to, const AnimationOptions& options,
                          AlphaScope scope = AlphaScope::Window);
    uint32_t AnimateGeometry(Window* pWindow, const Rect& from, const Rect& to, const AnimationOptions& options);
    uint32_t AnimateAlphaAndGeometry(Window* pWindow, uint8_t fromAlpha, uint8_t toAlpha, const Rect& from,
                                     const Rect& to, const AnimationOptions& options);
    /// Types `strTo` in, starting with as many bytes as `strFrom` has.
    uint32_t AnimateText(Text* pText, const String& strFrom, const String& strTo, const AnimationOptions& options);
    uint32_t AnimateMultiText(MultiText* pText, const String& strFrom, const String& strTo,
                              const AnimationOptions& options);
    uint32_t AnimateAlphaAndText(Text* pText, uint8_t fromAlpha, uint8_t toAlpha, const String& strFrom,
                                 const String& strTo, const AnimationOptions& options);
    uint32_t AnimateAlphaAndMultiText(MultiText* pText, uint8_t fromAlpha, uint8_t toAlpha, const String& strFrom,
                                      const String& strTo, const AnimationOptions& options);
    /// Sweeps the window's animated value.
    uint32_t AnimateFloat(Window* pWindow, float fFrom, float fTo, const AnimationOptions& options);

    void Tick();

    /// Ends an animation where it is, and tells its receiver.
    void Stop(uint32_t uId, Chained chained);
    void StartChained(uint32_t uId);
    /// Removes what waits for `uId`, and what waits for that.
    void RemoveChained(uint32_t uId);

    /// No group stands for the animations that have none.
    bool IsGroupRunning(const checked_uint& group) const;
    /// Neither tells any receiver.
    void CancelGroup(const checked_uint& group);
    void CancelWindow(const Window* pWindow);

    uint32_t NextFreeId() const { return m_animations.NextFreeId(); }

private:
    /// One animated property of a window.
    struct Track
    {
        std::function<void()> applyStart;
        std::function<void(float fProgress)> applyStep;
        std::function<void()> applyEnd;
    };

    struct AnimationRecord
    {
        bool WaitsFor(uint32_t uId) const { return uId != 0 && uChainedAfter == uId; }

        Window* pTarget;
        std::vector<Track> tracks;
        checked_uint group;
        uint32_t uChainedAfter; ///< 0 once it runs.
        uint32_t uStart;
        uint32_t uDuration;
        WeakGuard<Object> pReceiver;
        const char* pszMember;
        bool bStopping = false;
    };

    using Handle = IdMap<AnimationRecord>::Handle;

    static Track AlphaTrack(Window* pWindow, uint8_t from, uint8_t to, AlphaScope scope = AlphaScope::Window);
    static Track GeometryTrack(Window* pWindow, const Rect& from, const Rect& to);
    template <class Label>
    static Track TextTrack(Label* pLabel, const String& strFrom, const String& strTo);

    uint32_t Animate(Window* pWindow, std::vector<Track> tracks, const AnimationOptions& options);
    void Step(const Handle& handle, uint32_t now);

    Frame& m_frame;
    bool m_bEnabled = true;
    IdMap<AnimationRecord> m_animations;
};

} // namespace UI
