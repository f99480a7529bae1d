#pragma once

#include "Util/Text/String.h"

#include <cstdint>

namespace UI
{

/// The maker's updater, which is installed apart from the plug-in or not at all. The plug-in shares its settings and
/// starts its programs; it neither waits for them nor uses the network itself.
class Updater
{
public:
    enum Interval : uint32_t
    {
        Never,
        Daily,
        Weekly,
        Monthly,
        IntervalCount
    };

    explicit Updater(const String& strFolder = "/opt/Qvortex/Updater/") : m_strFolder(strFolder) {}

    /// Invalid if what is stored is no Interval.
    static checked_uint GetInterval();
    /// What is no Interval is stored as Never.
    static void StoreInterval(uint32_t uInterval);

    /// `now` is in seconds since 1970. It is the updater that records a check, so a due one stays due until it has run.
    static bool IsCheckDue(int64_t now);

    /// Starts a silent check if one is due. For every opening of the editor. False if nothing was started.
    bool CheckIfDue() const;
    /// Opens the updater for the user. False if it is not there.
    bool CheckNow() const;

private:
    String m_strFolder;
};

} // namespace UI
