/*
 * Provides windows, dialogs and slots that report what happens to them. The handlers of a probe
 * pass through Hear, which writes a line to the shared EventLog, runs onEvent and returns the
 * answer set in bHandles. A test triggers something and then compares what Take returns, which
 * also empties the log for the next step.
 */
#pragma once

#include "UI/Core/WindowRoles.h"
#include "UI/Graphics/DrawContext.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Testing
{

/// What probes have heard, in order, as "name down 3,4".
class EventLog
{
public:
    using Lines = std::vector<std::string>;

    void Add(std::string line) { m_lines.push_back(std::move(line)); }
    /// Everything since the last call.
    Lines Take() { return std::exchange(m_lines, {}); }

private:
    Lines m_lines;
};

/// A window that fills itself with its colour and writes what it hears into a log.
template <class Base>
class Probe : public Base
{
public:
    // The log is kept by reference and must outlive the probe.
    Probe(EventLog& log, UI::Frame* pFrame, UI::Window* pParent, const char* pszName, const UI::Rect& rect)
        : Base(pFrame, pParent, pszName), m_log(log)
    {
        this->SetGeometry(rect);
    }

    /// What the input handlers answer.
    bool bHandles = true;
    /// Runs after each event is logged. It may delete the probe.
    std::function<void()> onEvent;
    // Null unless a test sets it; GetFocusProxy hands it out as it is.
    UI::Window* pFocusProxy = nullptr;

    void Paint(UI::DrawContext& dc) override
    {
        // Filled first, so that whatever the base class paints lies on top.
        dc.FillRect(this->GetBounds(), UI::FillMode::Filled, this->GetColor(), this->GetPaintAlpha());
        Base::Paint(dc);
    }

    UI::Window* GetFocusProxy() override { return pFocusProxy; }
    void OnFocusGained() override { Hear("gained"); }
    void OnFocusLost() override { Hear("lost"); }
    void OnTimer(uint32_t uId) override { Hear("timer " + std::to_string(uId)); }
    void OnAnimationValueChanged() override { Hear("value"); }
    bool OnMouseDown(const UI::Point& pos, uint32_t) override { return Hear("down", pos); }
    bool OnMouseUp(const UI::Point& pos, uint32_t) override { return Hear("up", pos); }
    bool OnRightMouseDown(const UI::Point& pos, uint32_t) override { return Hear("right", pos); }
    bool OnMouseMove(const UI::Point& pos, uint32_t) override { return Hear("move", pos); }
    // Logs the delta in place of the position.
    bool OnMouseWheel(const UI::Point&, int delta, uint32_t) override { return Hear("wheel " + std::to_string(delta)); }
    bool OnKeyDown(uint32_t, uint32_t, bool) override { return Hear("key"); }

protected:
    bool Hear(const std::string& event)
    {
        // Read before the action, which may delete the probe. No member may be touched after the
        // action has run.
        const bool bAnswer = bHandles;
        m_log.Add(this->GetName().GetCString() + (" " + event));
        // The copy keeps the function alive while it runs, even if it deletes the probe that owns
        // onEvent.
        if (const auto action = onEvent)
            action();
        return bAnswer;
    }

    bool Hear(const std::string& event, const UI::Point& pos)
    {
        // A probe named "a" that is pressed at 3,4 logs "a down 3,4".
        return Hear(event + " " + std::to_string(pos.m_x) + "," + std::to_string(pos.m_y));
    }

private:
    EventLog& m_log;
};

using ProbeWindow = Probe<UI::Window>;

// A dialog whose state and modality are whatever the test sets, without any effect on whether it
// is visible. HideDialog hides it at once and leaves `state` alone.
class ProbeDialog : public Probe<UI::DialogWindow>
{
public:
    using Probe::Probe;

    ShowState state = ShowState::Shown;
    bool bModal = true;

    ShowState GetShowState() const override { return state; }
    bool IsModal() const override { return bModal; }
    void HideDialog(bool) override { Hide(); }
    bool OnDialogKeyDown(uint32_t, uint32_t, bool) override { return Hear("dialog key"); }
    // Neither logged nor handled, so a key press leaves no second line when it is released.
    bool OnDialogKeyUp(uint32_t, uint32_t, bool) override { return false; }
};

/// Runs a function when its slot is called.
class SlotProbe : public Object
{
    OBJECT(Testing::SlotProbe, Object);

public:
    int nCalls = 0;
    uint uLastValue = 0;
    std::function<void()> onCall;

    SLOT(slotCall)
    {
        ++nCalls;
        // Runs after the count is raised, and from a copy, so the function may replace onCall.
        if (const auto action = onCall)
            action();
    }
    SLOT(slotValue, uint uValue)
    {
        // Stored before slotCall, so that onCall can already read the new value. A call here
        // raises nCalls as well.
        uLastValue = uValue;
        slotCall();
    }
};

} // namespace Testing
