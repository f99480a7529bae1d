/*
 * Pairs the host's notices about UI code with the UI section, calling the host while this token's
 * lock on the section is not yet taken or already released.
 */
#include "plugin/Editor/PluginUICodeToken.h"

PluginUICodeToken::PluginUICodeToken(shared_ptr<Util::CriticalSection> pUISection, const HostCallbacks& host)
    : m_pUISection(std::move(pUISection)), m_host(host)
{}

void PluginUICodeToken::OnEnter()
{
    // Read before the lock, hence the atomic flag. The answer is stored under the lock so that
    // OnLeave reports exactly what was reported here, even if Detach comes in between.
    const bool report = !m_bDetached;
    if (report)
        m_host.HostEnterUICode(FRACTAVO_THREAD_UI);
    m_pUISection->Lock();
    m_bEntered = true;
    m_bEntryReported = report;
}

void PluginUICodeToken::OnLeave()
{
    // Copied while the section is held, since another thread may enter and overwrite the member
    // after Unlock.
    const bool report = m_bEntryReported;
    m_bEntered = false;
    m_pUISection->Unlock();
    if (report)
        m_host.HostLeaveUICode(FRACTAVO_THREAD_UI);
}
