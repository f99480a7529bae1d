#pragma once

#include "Util/Object/noncopyable.h"

#include <utility>

namespace Util
{

/// Runs an action when its scope ends, also if an exception ends it. The action must not throw.
template <class Action>
class ScopeExit : noncopyable
{
public:
    explicit ScopeExit(Action action) : m_action(std::move(action)) {}
    ~ScopeExit() { m_action(); }

private:
    Action m_action;
};

} // namespace Util
