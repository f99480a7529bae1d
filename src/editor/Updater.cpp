/*
 * Reads and writes the updater's settings, works out whether a check is due, and starts the
 * updater's programs.
 */
#include "editor/Updater.h"

#include "Util/System/Preferences.h"
#include "Util/System/Shell.h"

#include <array>
#include <ctime>

namespace UI
{
namespace
{

constexpr const char* kDomain = "com.Qvortex.Updater";
constexpr const char* kIntervalKey = "UpdateInterval";
constexpr const char* kLastCheckKey = "LastUpdateCheckTime";

constexpr int64_t kSecondsPerDay = 86400;
// Indexed by Interval; the 0 for Never is not used, as IsCheckDue returns first.
constexpr std::array<int64_t, Updater::IntervalCount> kDaysByInterval{0, 1, 7, 31};

} // namespace

checked_uint Updater::GetInterval()
{
    // A stored -1 turns into 4294967295, so one comparison rejects negative values too.
    const auto uInterval = static_cast<uint32_t>(Util::Preferences(kDomain).GetInt(kIntervalKey, Never));
    return uInterval < IntervalCount ? checked_uint(uInterval) : checked_uint();
}

void Updater::StoreInterval(uint32_t uInterval)
{
    Util::Preferences(kDomain).SetInt(kIntervalKey, static_cast<int>(uInterval < IntervalCount ? uInterval : Never));
}

bool Updater::IsCheckDue(int64_t now)
{
    const uint32_t uInterval = GetInterval().ValueOr(Never);
    if (uInterval == Never)
        return false;
    const int64_t lastCheck = Util::Preferences(kDomain).GetUInt(kLastCheckKey, 0);
    // Weekly means more than 7 * 86400 = 604800 seconds; exactly that many is not yet due. With no
    // recorded check, lastCheck is 0, which lies far enough back for any interval.
    return now - lastCheck > kDaysByInterval[uInterval] * kSecondsPerDay;
}

bool Updater::CheckIfDue() const
{
    return IsCheckDue(std::time(nullptr)) && Util::StartProgram(m_strFolder + "Qvortex Updater", {"-silent"});
}

bool Updater::CheckNow() const
{
    return Util::StartProgram(m_strFolder + "Qvortex Updater Dock");
}

} // namespace UI
