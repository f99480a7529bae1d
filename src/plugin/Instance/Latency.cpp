#include "DSP/Element/Element.h"
#include "Util/System/Contract.h"
#include "plugin/Plugin.h"
#include "plugin/TransformBase.h"

namespace
{

constexpr char kDelayCompensationKey[] = "DelayCompensationEnable";
constexpr char kFrozenSystemDelayKey[] = "FrozenSystemDelay";

} // namespace

void Plugin::ReadLatencySettings()
{
    m_bDelayCompensation = m_settings.GetBool(kDelayCompensationKey, true);
    m_frozenSystemDelay = std::max<int64_t>(m_settings.GetInt(kFrozenSystemDelayKey, kNoValue), kNoValue);
}

uint32_t Plugin::GetThreadValue(uint32_t thread) const
{
    return thread < m_latency.size() ? m_latency[thread].reported.load() : 0;
}

uint32_t Plugin::GetTotalLatency() const
{
    uint32_t wrapperLatency = 0;
    HostQueryLatency(&wrapperLatency);
    return GetThreadValue(FRACTAVO_THREAD_UI) + wrapperLatency;
}

uint32_t Plugin::SumElementLatency(uint32_t role)
{
    const auto elements = GetElements();
    const int64_t switchElement = m_latencySwitchElement;
    const int64_t switchParam = m_latencySwitchParam;
    if (switchElement != kNoValue && switchParam != kNoValue &&
        FRACTAVO_HOLDS(static_cast<uint64_t>(switchElement) < elements.size()) &&
        elements[switchElement]->GetBoolParam(DSP::ParamSide{role}, static_cast<uint32_t>(switchParam)))
    {
        return m_pTransform->GetLatencyOverride();
    }

    uint32_t sum = 0;
    for (uint32_t index = 0; index < elements.size(); ++index)
    {
        if (m_pTransform->CountsElementLatency(role, index))
            sum += elements[index]->GetLatency(role);
    }
    return sum;
}

void Plugin::UpdateLatency(uint32_t role, Report report)
{
    if (role >= m_latency.size())
        return;

    const uint32_t ofElements = SumElementLatency(role);
    const int64_t frozen = m_frozenSystemDelay;
    uint32_t latency = 0;
    if (m_bDelayCompensation)
        latency = frozen == kNoValue ? ofElements : static_cast<uint32_t>(frozen);

    if (m_latency[role].reported.exchange(latency) != latency && report == Report::Yes)
        HostLatencyChanged(role, latency);
    m_latency[role].ofElements = ofElements;
}

void Plugin::FlushPendingLatency(uint32_t role)
{
    // The plain read keeps a locked instruction out of every block.
    if (m_latency[role].pending && m_latency[role].pending.exchange(false))
        UpdateLatency(role, Report::Yes);
}

void Plugin::LatencyChanged(uint32_t role)
{
    if (!m_pTransform)
        return;

    const uint32_t otherRole = role == FRACTAVO_THREAD_AUDIO ? FRACTAVO_THREAD_UI : FRACTAVO_THREAD_AUDIO;
    m_latency[otherRole].pending = true;
    UpdateLatency(role, Report::Yes);
    if (!m_bReconfiguring && IsAudioRunning())
        return;

    // No block is coming that would serve the other role, so it is served from here.
    if (role == FRACTAVO_THREAD_AUDIO)
        GetDSPSet()->SyncParamsToUI();
    FlushPendingLatency(otherRole);
}

void Plugin::SetDelayCompensation(bool on)
{
    if (m_bDelayCompensation.exchange(on) == on)
        return;
    ApplyLatencySetting();
    m_settings.SetBool(kDelayCompensationKey, on);
}

void Plugin::SetFrozenSystemDelay(checked_uint delay)
{
    const int64_t value = delay.IsValid() ? delay.Value() : kNoValue;
    if (m_frozenSystemDelay.exchange(value) == value)
        return;
    ApplyLatencySetting();
    m_settings.SetInt(kFrozenSystemDelayKey, static_cast<int>(value));
}

void Plugin::SetLatencySwitch(checked_uint elementIndex, checked_uint paramIndex)
{
    m_latencySwitchElement = elementIndex.IsValid() ? elementIndex.Value() : kNoValue;
    m_latencySwitchParam = paramIndex.IsValid() ? paramIndex.Value() : kNoValue;
}

void Plugin::ApplyLatencySetting()
{
    m_latency[FRACTAVO_THREAD_AUDIO].pending = true;
    UpdateLatency(FRACTAVO_THREAD_UI, Report::Yes);
}
