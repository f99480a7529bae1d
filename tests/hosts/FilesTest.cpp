#include "cli/Files.h"
#include "cli/AudioFile.h"

#include "Support/Common/Sandbox.h"
#include "Support/Common/ScopedFileSizeLimit.h"

#include <gtest/gtest.h>
#include <sndfile.hh>

#include <cstdlib>
#include <filesystem>

using namespace Host;
using Testing::ScopedFileSizeLimit;
using Testing::Sandbox::PathOf;

namespace
{

/// A file of each container with 1000 frames of 16-bit stereo audio: 4000 bytes.
std::vector<uint8_t> SoundFile(int container)
{
    const std::string path = PathOf("sound");
    const std::vector<short> silence(2000);
    SndfileHandle(path, SFM_WRITE, container | SF_FORMAT_PCM_16, 2, 44100).write(silence.data(), std::ssize(silence));
    const std::string bytes = Testing::ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

/// Points TMPDIR at a folder of the test's own while it lives.
class ScopedTemporaryFolder
{
public:
    explicit ScopedTemporaryFolder(const std::string& folder)
    {
        if (const char* previous = std::getenv("TMPDIR"))
            m_previous = previous;
        std::filesystem::create_directories(folder);
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~ScopedTemporaryFolder()
    {
        if (m_previous)
            setenv("TMPDIR", m_previous->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

private:
    std::optional<std::string> m_previous;
};

} // namespace

TEST(AudioFile, AFileShorterThanItsHeaderSaysIsFound)
{
    const std::vector<uint8_t> wav = SoundFile(SF_FORMAT_WAV);
    const std::vector<uint8_t> aiff = SoundFile(SF_FORMAT_AIFF);
    const uint64_t wavHeader = wav.size() - 4000;
    std::vector<uint8_t> claimsFourGigabytes = wav;
    std::fill_n(claimsFourGigabytes.end() - 4004, 4, 0xFF);

    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        uint64_t fileSize;
        std::optional<uint64_t> present, claimed;
    } cases[] = {
        {"whole WAV", wav, wav.size(), {}, {}},
        {"whole AIFF", aiff, aiff.size(), {}, {}},
        {"WAV of only its header", {wav.begin(), wav.end() - 4000}, wavHeader, 0, 4000},
        {"WAV cut to 1000 bytes", {wav.begin(), wav.begin() + 1000}, 1000, 1000 - wavHeader, 4000},
        {"WAV that claims 4 GB", claimsFourGigabytes, wav.size(), 4000, 0xFFFFFFFF},
        {"AIFF cut to 1000 bytes", {aiff.begin(), aiff.begin() + 1000}, 1000, 1000 - (aiff.size() - 4008), 4008},
        {"not a sound", {8, 'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'}, 12, {}, {}},
    };
    for (const auto& c : cases)
    {
        const std::optional<Shortfall> shortfall = FindShortfall(c.bytes, c.fileSize);
        ASSERT_EQ(shortfall.has_value(), c.claimed.has_value()) << c.name;
        if (shortfall)
        {
            EXPECT_EQ(shortfall->present, c.present) << c.name;
            EXPECT_EQ(shortfall->claimed, c.claimed) << c.name;
        }
    }
}

TEST(AudioFile, OpeningOneThatIsCutShortWarns)
{
    const std::vector<uint8_t> wav = SoundFile(SF_FORMAT_WAV);
    Testing::WriteFile(PathOf("cut.wav"), std::string(wav.begin(), wav.begin() + 1000));

    testing::internal::CaptureStderr();
    const AudioReader reader(PathOf("cut.wav"));
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find(PathOf("cut.wav") + " is shorter than its header says"), std::string::npos) << warning;

    testing::internal::CaptureStderr();
    Testing::WriteFile(PathOf("whole.wav"), std::string(wav.begin(), wav.end()));
    const AudioReader whole(PathOf("whole.wav"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Files, AStateThatCannotBeWrittenIsFoundBeforeAndPutElsewhereAfter)
{
    const std::vector<uint8_t> state(4096, 7);
    const std::string target = PathOf("project/state.fxs");
    Testing::WriteFile(target, "old");
    {
        const ScopedFileSizeLimit fullDisk(1000);
        EXPECT_THROW(CheckWritable(target, state), FileError);
    }
    CheckWritable(target, state);
    EXPECT_EQ(Testing::ReadFile(target), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PathOf("project")), {}), 1);

    const Written fine = WriteWithFallback(target, state);
    EXPECT_EQ(fine.path, target);
    EXPECT_TRUE(fine.problem.empty());

    // A folder in the target's place, then a folder that is gone.
    const ScopedTemporaryFolder temporary(PathOf("temporary"));
    std::filesystem::create_directories(PathOf("project/folder.fxs"));
    const Written beside = WriteWithFallback(PathOf("project/folder.fxs"), state);
    EXPECT_EQ(std::filesystem::path(beside.path).parent_path(), PathOf("project"));
    EXPECT_NE(beside.problem.find("folder.fxs: not a regular file"), std::string::npos) << beside.problem;
    EXPECT_EQ(Testing::ReadFile(beside.path).size(), state.size());

    const Written away = WriteWithFallback(PathOf("gone/state.fxs"), state);
    EXPECT_EQ(std::filesystem::path(away.path).parent_path(), PathOf("temporary"));
    EXPECT_EQ(Testing::ReadFile(away.path).size(), state.size());

    const ScopedFileSizeLimit fullDisk(1000);
    EXPECT_THROW(WriteWithFallback(target, state), FileError);
}
