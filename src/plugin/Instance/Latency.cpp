/*
 * Connects the latency report to the instance's elements, transform and audio state. A change
 * updates the calling role at once and leaves a mark for the other, which that role's next flush
 * turns into an update.
 */
#include "plugin/Plugin.h"
#include "plugin/TransformBase.h"

LatencyReport::Sources Plugin::LatencySources() const
{
    return {.elements = GetElements(), .transform = *m_pTransform};
}

uint32_t Plugin::GetThreadValue(uint32_t thread) const
{
    return m_latency.Get(thread);
}

uint32_t Plugin::GetTotalLatency() const
{
    // Stays 0 if the query fails, so the total is then the instance's own latency.
    uint32_t wrapperLatency = 0;
    HostQueryLatency(&wrapperLatency);
    return GetThreadValue(FRACTAVO_THREAD_UI) + wrapperLatency;
}

void Plugin::UpdateLatency(uint32_t role, Report report)
{
    m_latency.Update(role, report, LatencySources());
}

void Plugin::FlushPendingLatency(uint32_t role)
{
    if (m_latency.TakePending(role))
        UpdateLatency(role, Report::Yes);
}

void Plugin::LatencyChanged(uint32_t role)
{
    if (!m_pTransform)
        return;

    const uint32_t otherRole = role == FRACTAVO_THREAD_AUDIO ? FRACTAVO_THREAD_UI : FRACTAVO_THREAD_AUDIO;
    // Marked before the test for running audio, so that the other role finds the mark whichever
    // way the test goes.
    m_latency.MarkPending(otherRole);
    UpdateLatency(role, Report::Yes);
    if (!m_bReconfiguring && IsAudioRunning())
        return;

    // No block is coming that would serve the other role, so it is served from here.
    if (role == FRACTAVO_THREAD_AUDIO)
        GetDSPSet()->SyncParamsToUI();
    // Taking the mark clears it, so if the other role has served it meanwhile, nothing is updated
    // twice here.
    FlushPendingLatency(otherRole);
}

void Plugin::SetDelayCompensation(bool on)
{
    m_latency.SetDelayCompensation(on, LatencySources());
}

void Plugin::SetFrozenSystemDelay(checked_uint delay)
{
    m_latency.SetFrozenSystemDelay(delay, LatencySources());
}

void Plugin::SetLatencySwitch(checked_uint elementIndex, checked_uint paramIndex)
{
    m_latency.SetSwitch(elementIndex, paramIndex);
}
