/*
 * Works out each role's latency from the elements, applies the user's settings and tells the host
 * when the result differs from the last one. Both settings are loaded from the preferences and
 * written back on change, after the new value has been applied.
 */
#include "plugin/Instance/LatencyReport.h"

#include "DSP/Element/Element.h"
#include "Util/System/Contract.h"
#include "Util/System/Preferences.h"
#include "plugin/HostCallbacks.h"
#include "plugin/TransformBase.h"

#include <algorithm>

namespace
{

constexpr char kDelayCompensationKey[] = "DelayCompensationEnable";
constexpr char kFrozenSystemDelayKey[] = "FrozenSystemDelay";

} // namespace

void LatencyReport::ReadSettings()
{
    m_bDelayCompensation = m_settings.GetBool(kDelayCompensationKey, true);
    // Any stored number below -1 becomes -1, which stands for no frozen delay.
    m_frozenSystemDelay = std::max<int64_t>(m_settings.GetInt(kFrozenSystemDelayKey, kNoValue), kNoValue);
}

uint32_t LatencyReport::SumElements(uint32_t role, const Sources& sources) const
{
    const int64_t switchElement = m_switchElement;
    const int64_t switchParam = m_switchParam;
    // Both halves of the switch must be set and the index must lie within the elements before the
    // parameter is read. If it is on, the transform's override replaces the whole sum.
    if (switchElement != kNoValue && switchParam != kNoValue &&
        FRACTAVO_HOLDS(static_cast<uint64_t>(switchElement) < sources.elements.size()) &&
        sources.elements[switchElement]->GetBoolParam(DSP::ParamSide{role}, static_cast<uint32_t>(switchParam)))
    {
        return sources.transform.GetLatencyOverride();
    }

    uint32_t sum = 0;
    for (uint32_t index = 0; index < sources.elements.size(); ++index)
    {
        if (sources.transform.CountsElementLatency(role, index))
            sum += sources.elements[index]->GetLatency(role);
    }
    return sum;
}

void LatencyReport::Update(uint32_t role, Report report, const Sources& sources)
{
    if (role >= m_roles.size())
        return;

    const uint32_t ofElements = SumElements(role, sources);
    const int64_t frozen = m_frozenSystemDelay;
    uint32_t latency = 0;
    // With elements of 64 and 128 frames the result is 192; a frozen delay of 500 makes it 500.
    // With compensation off it is 0, whatever the frozen delay.
    if (m_bDelayCompensation)
        latency = frozen == kNoValue ? ofElements : static_cast<uint32_t>(frozen);

    // The exchange stores the value even when no report is wanted, so a later update with the same
    // value stays silent too.
    if (m_roles[role].reported.exchange(latency) != latency && report == Report::Yes)
        m_host.HostLatencyChanged(role, latency);
    m_roles[role].ofElements = ofElements;
}

void LatencyReport::SetDelayCompensation(bool on, const Sources& sources)
{
    // Setting the value it already has neither recomputes the latency nor writes the preferences.
    if (m_bDelayCompensation.exchange(on) == on)
        return;
    ApplySetting(sources);
    m_settings.SetBool(kDelayCompensationKey, on);
}

void LatencyReport::SetFrozenSystemDelay(checked_uint delay, const Sources& sources)
{
    // An invalid delay removes the freeze and is stored as -1, which ReadSettings reads back as no
    // value.
    const int64_t value = delay.IsValid() ? delay.Value() : kNoValue;
    if (m_frozenSystemDelay.exchange(value) == value)
        return;
    ApplySetting(sources);
    m_settings.SetInt(kFrozenSystemDelayKey, static_cast<int>(value));
}

void LatencyReport::SetSwitch(checked_uint elementIndex, checked_uint paramIndex)
{
    // An invalid index turns the switch off. Nothing is recomputed here; the next Update sees the
    // new switch.
    m_switchElement = elementIndex.IsValid() ? elementIndex.Value() : kNoValue;
    m_switchParam = paramIndex.IsValid() ? paramIndex.Value() : kNoValue;
}

// The audio role follows at its next block.
void LatencyReport::ApplySetting(const Sources& sources)
{
    MarkPending(FRACTAVO_THREAD_AUDIO);
    Update(FRACTAVO_THREAD_UI, Report::Yes, sources);
}
