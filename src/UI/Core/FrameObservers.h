#pragma once

#include "UI/Core/Input.h"
#include "UI/Graphics/Geometry.h"
#include "Util/Object/Pointers.h"

#include <atomic>

// The layout designer and the accessible tree lie above the toolkit. A frame has them only if their factory is set.

namespace UI
{

class DrawContext;
class Frame;
class Window;

/// The factory through which every frame makes its observer of one kind. The layer that implements the observer sets
/// it for the whole process; tests set their own and put the previous one back.
template <class Observer>
class OptionalFactory
{
public:
    using Factory = scoped_ptr<Observer> (*)(Frame*);

    /// Null for none. Returns the factory that it replaces.
    static Factory SetFactory(Factory factory) { return s_factory.exchange(factory); }
    /// Null without a factory.
    static scoped_ptr<Observer> Create(Frame* pFrame)
    {
        const Factory factory = s_factory;
        return factory ? factory(pFrame) : nullptr;
    }

private:
    static inline std::atomic<Factory> s_factory{nullptr};
};

/// What a frame tells its run-time layout designer.
class FrameDesigner : public OptionalFactory<FrameDesigner>
{
public:
    virtual ~FrameDesigner() = default;

    /// Whether it takes input and paints its overlay now.
    virtual bool IsActive() const = 0;
    /// Called on every tick, and after Frame::SetDesignOverlayHidden.
    virtual void UpdateReadout() = 0;

    /// These two see every event before any window does; true takes it.
    virtual bool OnMouse(MouseEvent type, const Point& pos, uint32_t uFlags, int wheelDelta) = 0;
    virtual bool OnKey(KeyEvent type, uint32_t uKey, int character, uint32_t uModifiers, bool bRepeat) = 0;

    /// Paints over the whole frame, after its windows.
    virtual void Paint(DrawContext& dc) = 0;

    /// The window is being destroyed, or is leaving for another frame.
    virtual void OnWindowRemoved(Window* pWindow) = 0;
};

namespace Native
{

/// What a frame tells the tree of accessible nodes that mirrors it.
class AccessibilityServerRoot : public OptionalFactory<AccessibilityServerRoot>
{
public:
    virtual ~AccessibilityServerRoot() = default;

    /// The window is still under construction.
    virtual void OnWindowCreated(Window* pWindow) = 0;
    /// The window is being destroyed, or is moving to another parent or frame.
    virtual void OnWindowRemoved(Window* pWindow) = 0;
    virtual void OnFocusChanged(Window* pWindow) = 0;
    virtual void Invalidate() = 0;
    virtual void OnFrameClosing() = 0;
};

} // namespace Native

} // namespace UI
