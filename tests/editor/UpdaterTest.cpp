#include "editor/Updater.h"

#include "Support/Common/Sandbox.h"
#include "Util/System/Preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace
{

using Testing::Sandbox::PathOf;
using UI::Updater;

TEST(Updater, ACheckIsDueOnlyAfterAWholeInterval)
{
    constexpr unsigned kLastCheck = 1'700'000'000;
    Util::Preferences settings("com.Qvortex.Updater");
    settings.SetUInt("LastUpdateCheckTime", kLastCheck);

    const std::pair<uint32_t, int64_t> intervals[] = {
        {Updater::Daily, 86400}, {Updater::Weekly, 604800}, {Updater::Monthly, 2678400}};
    for (const auto& [interval, seconds] : intervals)
    {
        Updater::StoreInterval(interval);
        EXPECT_FALSE(Updater::IsCheckDue(kLastCheck - 1));
        EXPECT_FALSE(Updater::IsCheckDue(kLastCheck + seconds));
        EXPECT_TRUE(Updater::IsCheckDue(kLastCheck + seconds + 1));
    }

    for (const int stored : {0, 4, -1})
    {
        settings.SetInt("UpdateInterval", stored);
        EXPECT_EQ(Updater::GetInterval().IsValid(), stored == 0);
        EXPECT_FALSE(Updater::IsCheckDue(2 * int64_t{kLastCheck}));
    }
    Updater::StoreInterval(4);
    EXPECT_EQ(settings.GetInt("UpdateInterval", -1), 0);
}

TEST(Updater, StartsItsTwoProgramsIfTheyAreThere)
{
    const Updater updater{String(PathOf("a $(folder)/"))};
    const auto started = [] { return wait(nullptr) > 0 ? Testing::ReadFile(PathOf("started")) : "nothing"; };
    EXPECT_FALSE(updater.CheckNow());

    for (const char* program : {"a $(folder)/Qvortex Updater", "a $(folder)/Qvortex Updater Dock"})
    {
        Testing::WriteFile(PathOf(program), "#!/bin/sh\nprintf '[%s]' \"${0##*/}\" \"$@\" > \"$HOME/started\"\n");
        chmod(PathOf(program).c_str(), S_IRWXU);
    }
    EXPECT_TRUE(updater.CheckNow());
    EXPECT_EQ(started(), "[Qvortex Updater Dock]");

    EXPECT_FALSE(updater.CheckIfDue()) << "a fresh installation never checks";
    Updater::StoreInterval(Updater::Daily);
    EXPECT_TRUE(updater.CheckIfDue());
    EXPECT_EQ(started(), "[Qvortex Updater][-silent]");
}

} // namespace
