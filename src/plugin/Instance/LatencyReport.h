#pragma once

#include "Util/Object/checked_value.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

class HostCallbacks;

namespace DSP
{
class Element;
class TransformBase;
} // namespace DSP

namespace Util
{
class Preferences;
}

/// The latency, in frames, that an instance reports to its host: one value for each thread role, from its elements,
/// unless the user's two settings say otherwise.
///
/// An element may change its latency on either role while the other is busy. So a change reports that role's value at
/// once and marks the other role's pending, and the other role serves the mark at its next opportunity. Each role's
/// values are written on that role's thread, under its section, except while no audio runs or the format changes:
/// then no block would serve the mark, and one call updates both. So the values, the marks, the settings and the switch
/// are all atomics. Nothing here takes a lock, and a missed mark only delays a report.
class LatencyReport
{
public:
    /// What the latency is made of: the elements of the DSP set, and the transform that says which of them count.
    struct Sources
    {
        std::span<DSP::Element* const> elements;
        DSP::TransformBase& transform;
    };

    enum class Report
    {
        No,
        Yes
    };

    LatencyReport(const HostCallbacks& host, Util::Preferences& settings) : m_host(host), m_settings(settings) {}

    /// Before the first Update.
    void ReadSettings();

    /// The reported value of a role; 0 for any other thread index.
    uint32_t Get(uint32_t role) const { return role < m_roles.size() ? m_roles[role].reported.load() : 0; }

    /// Recomputes and stores a role's value, and reports it when it changed and `report` says so.
    void Update(uint32_t role, Report report, const Sources& sources);

    void MarkPending(uint32_t role) { m_roles[role].pending = true; }
    /// Clears a role's pending mark, and answers whether it was set. False for any other thread index.
    bool TakePending(uint32_t role)
    {
        // The plain read keeps a locked instruction out of every block.
        return role < m_roles.size() && m_roles[role].pending && m_roles[role].pending.exchange(false);
    }

    // UI role. A changed setting is stored, and both roles follow it.
    void SetDelayCompensation(bool on, const Sources& sources);
    void SetFrozenSystemDelay(checked_uint delay, const Sources& sources);
    void SetSwitch(checked_uint elementIndex, checked_uint paramIndex);

private:
    static constexpr int64_t kNoValue = -1;

    struct Role
    {
        std::atomic<uint32_t> reported = 0;
        std::atomic<uint32_t> ofElements = 0; ///< before the settings
        std::atomic<bool> pending = false;
    };

    uint32_t SumElements(uint32_t role, const Sources& sources) const;
    void ApplySetting(const Sources& sources);

    const HostCallbacks& m_host;
    Util::Preferences& m_settings;
    std::array<Role, 2> m_roles; ///< By role.
    std::atomic<bool> m_bDelayCompensation = true;
    std::atomic<int64_t> m_frozenSystemDelay = kNoValue;
    std::atomic<int64_t> m_switchElement = kNoValue;
    std::atomic<int64_t> m_switchParam = kNoValue;
};
