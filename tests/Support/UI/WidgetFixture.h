/*
 * Writes the signals of widgets down as lines of text, so that a test can compare what it heard
 * with a list. `Listen` makes a listener for each signal and connects it to the `slotHear` with
 * the same parameters; the listeners share one log, which `Heard` takes from. A connection that
 * fails does not stop the test, but is reported at tear-down.
 */
#pragma once

#include "Support/UI/ProbeWindow.h"
#include "Support/UI/UIRig.h"
#include "Util/Object/ConnectFailureLog.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Testing
{

/// Writes one signal into a log, as "UserPaged 1 80 0".
class SignalListener : public Object
{
    OBJECT(Testing::SignalListener, Object);

public:
    SignalListener(EventLog& log, const std::string& name) : m_log(log), m_name(name) {}

    SLOT(slotHear) { Write(); }
    SLOT(slotHear, bool b) { Write(b); }
    SLOT(slotHear, int n) { Write(n); }
    SLOT(slotHear, uint u) { Write(u); }
    SLOT(slotHear, const String& str) { Write(str); }
    SLOT(slotHear, const checked_uint& u) { Write(Show(u)); }
    SLOT(slotHear, uint u, int n) { Write(u, n); }
    SLOT(slotHear, uint u, float f) { Write(u, f); }
    SLOT(slotHear, uint u, const String& str) { Write(u, str); }
    SLOT(slotHear, bool a, int n, bool b) { Write(a, n, b); }
    SLOT(slotHear, bool a, const checked_uint& u, bool b) { Write(a, Show(u), b); }

private:
    // An index that is not set reads "none", so that it cannot be taken for 0.
    static std::string Show(const checked_uint& u) { return u.IsValid() ? std::to_string(u.Value()) : "none"; }

    template <class... Values>
    void Write(const Values&... values)
    {
        // A blank goes before each value and none after the last. Bools are written as 1 and 0.
        std::ostringstream line;
        line << m_name;
        (void)((line << ' ' << values), ...);
        m_log.Add(line.str());
    }

    EventLog& m_log;
    std::string m_name;
};

/// A widget that leaves its painting to subclasses, painting nothing of its own.
template <class Widget>
class Unpainted : public Widget
{
public:
    using Widget::Widget;

    // The qualified call goes past the painting of `Widget` itself.
    void Paint(UI::DrawContext& dc) override { UI::Window::Paint(dc); }
};

/// An open frame, a log of signals, and the check that every connection was made.
class WidgetFixture : public testing::Test, public UIRig
{
protected:
    using Lines = EventLog::Lines;

    void TearDown() override { EXPECT_EQ(m_connections.Failures(), Lines{}); }

    /// Takes signatures without their "sig".
    void Listen(Object* pSender, std::initializer_list<std::string> signals)
    {
        for (const std::string& signal : signals)
        {
            // "Paged(uint,int)" makes a listener called "Paged" and the slot
            // "1slotHear(uint,int)". A signal needs its parentheses, if only "()": without them
            // the second `substr` throws.
            const size_t uParameters = signal.find('(');
            auto* pListener = new SignalListener(m_log, signal.substr(0, uParameters));
            m_listeners.AddChild(pListener);
            Object::Connect(pSender, ("2sig" + signal).c_str(), pListener,
                            ("1slotHear" + signal.substr(uParameters)).c_str());
        }
    }

    void On(Object* pSender, const char* pszSignal, std::function<void()> action)
    {
        auto* pProbe = new SlotProbe;
        pProbe->onCall = std::move(action);
        m_listeners.AddChild(pProbe);
        Object::Connect(pSender, pszSignal, pProbe, "1slotCall()");
    }

    Lines Heard() { return m_log.Take(); }

private:
    ConnectFailureLog m_connections;
    EventLog m_log;
    // Declared after the log, so that it is destroyed first: the listeners hold a reference to the
    // log.
    Object m_listeners;
};

} // namespace Testing
