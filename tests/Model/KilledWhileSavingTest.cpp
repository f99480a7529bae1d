/*
 * Checks that a process killed partway through a save leaves the earlier file byte for byte as it
 * was, and that a later save still works. Each test writes a first version, passes the helper a
 * save that would replace it, then saves again itself. The kills happen in the child processes of
 * death tests, so the parent keeps its objects and sees only what reached the disk.
 */
#include "Support/Common/Sandbox.h"
#include "Support/Model/ModelRig.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace Testing;

namespace
{

/// Kills the process at the very moment that any file grows beyond `bytes`.
void DieAfterWriting(rlim_t bytes)
{
    // SIGKILL cannot be caught, so no destructor or exit handler gets to tidy up.
    std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

/// Lets copies of this process die early, midway and late in a `save` that writes at least as much as the file holds.
void ExpectTheOldFileAfterEachKill(const std::string& path, const std::function<void()>& save)
{
    const std::string old = ReadFile(path);
    ASSERT_FALSE(old.empty());

    // An old file of 1000 bytes gives the limits 0, 500 and 999. A save shorter than the last
    // limit would never be killed.
    for (const size_t bytes : {size_t{0}, old.size() / 2, old.size() - 1})
    {
        EXPECT_EXIT((DieAfterWriting(bytes), save()), testing::KilledBySignal(SIGKILL), "");
        EXPECT_TRUE(ReadFile(path) == old) << "killed after " << bytes << " bytes";
    }
}

} // namespace

TEST(KilledWhileSaving, APresetStaysWholeAndCanBeSavedAgain)
{
    ModelRig rig;
    const String path = ModelRig::PresetPath("Live.xml");
    rig.presets.LoadBuiltInBank(Model::BuiltInBank::Empty);
    ASSERT_TRUE(rig.presets.WritePreset(path));
    const std::string file = Sandbox::PathOf("Presets/Live.xml");
    const std::string old = ReadFile(file);

    rig.presets.LoadBuiltInBank(Model::BuiltInBank::Default);
    ExpectTheOldFileAfterEachKill(file, [&] { rig.presets.WritePreset(path); });

    EXPECT_TRUE(rig.presets.WritePreset(path));
    EXPECT_TRUE(ReadFile(file) != old);
    EXPECT_TRUE(rig.presets.ReadPreset(path));
}

TEST(KilledWhileSaving, ThePreferencesStayWholeAndAreNotLeftLocked)
{
    Util::Preferences preferences("com.qvortex.Killed");
    const auto save = [&](const char* folder) {
        preferences.SetString("PresetFolder", folder);
        preferences.Synchronize();
    };
    save("/old");

    const std::string file = Sandbox::PathOf(".config/Qvortex/com.qvortex.Killed.conf");
    ExpectTheOldFileAfterEachKill(file, [&] { save("/lost"); });

    save("/new");
    EXPECT_NE(ReadFile(file).find("/new"), std::string::npos);
}
