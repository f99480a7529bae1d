#pragma once

#include "Util/Object/noncopyable.h"

#include <string>
#include <vector>

class Object;

/// Collects the failures of Object::Connect on this thread while it lives. Connect is silent and a misspelt signature
/// is a dead control, so tests build their views under one of these and expect it to stay empty.
class ConnectFailureLog : noncopyable
{
public:
    ConnectFailureLog();
    ~ConnectFailureLog();

    /// Each reads "UI::Knob 2sigTurned() -> UI::View 1slotTurn()".
    const std::vector<std::string>& Failures() const { return m_failures; }

    static void Report(const Object* sender, const char* signal, const Object* receiver, const char* member);

private:
    ConnectFailureLog* m_pOuter;
    std::vector<std::string> m_failures;
};
