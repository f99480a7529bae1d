#pragma once

#include "UI/Core/CanvasUICodeToken.h"
#include "Util/System/CriticalSection.h"
#include "plugin/HostCallbacks.h"

#include <atomic>

/// Brackets an instance's UI code: tells the wrapper and takes the UI section on the way in, and undoes both on the
/// way out. Windows and timers share it, so it can outlive the instance.
class PluginUICodeToken final : public UI::CanvasUICodeToken
{
public:
    PluginUICodeToken(shared_ptr<Util::CriticalSection> pUISection, const HostCallbacks& host);

    Util::CriticalSection* GetCriticalSection() override { return m_pUISection.get(); }

    // These need the UI section held.

    /// True if UI code is running further up the caller's own stack, as when it waits for the answer to a prompt.
    bool IsEntered() const { return m_bEntered; }

    /// The instance is going. The wrapper hears the end of UI code that is running now, and nothing after that.
    void Detach() { m_bDetached = true; }
    bool IsDetached() const { return m_bDetached; }

private:
    void OnEnter() override;
    void OnLeave() override;

    shared_ptr<Util::CriticalSection> m_pUISection;
    HostCallbacks m_host;
    std::atomic<bool> m_bDetached = false;
    bool m_bEntered = false;
    bool m_bEntryReported = false;
};
