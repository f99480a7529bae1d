#pragma once

#include "Util/System/CriticalSection.h"
#include "Util/System/RunLoop.h"

namespace UI
{

class CanvasUICodeToken;

/// The timer of code that is not a window: calls a function from the run loop, inside UI code and under the token's
/// lock. The first call comes with the next pass; an interval of 0 gives that one only.
///
/// It may be destroyed by its own callback or on any thread. Once the destructor returns, no call is running on
/// another thread and none follows.
class SimpleTimer : noncopyable
{
public:
    using Callback = void (*)(void* context);

    /// With LockMode::Try, a tick that finds the lock in another thread's hands is dropped.
    SimpleTimer(Callback callback, void* context, unsigned intervalMs, Util::LockMode lockMode,
                shared_ptr<CanvasUICodeToken> pToken);
    virtual ~SimpleTimer();

private:
    class TickRecord;

    shared_ptr<TickRecord> m_pRecord;
    Util::RunLoop::Timer m_timer;
};

} // namespace UI
