#include "DSP/PresetState/PresetState.h"

#include "DSP/Element/ChannelLayout.h"
#include "Support/Element/FakeElementHost.h"

#include <gtest/gtest.h>

namespace DSP::PresetState
{
namespace
{

struct PresetIdentity : testing::Test
{
    std::vector<std::uint8_t> Save()
    {
        std::vector<std::uint8_t> bytes(element.GetStateSize(), 0xEE);
        EXPECT_TRUE(element.GetState(PresetState::kStateSize, bytes.data()));
        return bytes;
    }

    bool Load(const std::vector<std::uint8_t>& bytes)
    {
        return element.SetState(static_cast<std::uint32_t>(bytes.size()), bytes.data());
    }

    Testing::FakeElementHost host;
    PresetState element{host, kStereoLayout, 48000.0f};
};

TEST_F(PresetIdentity, IsSavedAsAPackedRecordAndComesBack)
{
    element.m_presetPath = String("/a");
    element.m_builtInBank = 0x0102u;
    std::vector<std::uint8_t> expected = {1, '/', 'a'};
    expected.resize(1025);
    expected.insert(expected.end(), {1, 2, 1, 0, 0});
    ASSERT_EQ(Save(), expected);

    std::vector<std::uint8_t> defaults(1030, 0xEE);
    element.GetDefaultState(1030, defaults.data());
    EXPECT_TRUE(Load(defaults));
    EXPECT_FALSE(element.m_presetPath.IsValid() || element.m_builtInBank.IsValid());

    EXPECT_TRUE(Load(expected));
    EXPECT_EQ(element.m_presetPath.Value(), "/a");
    EXPECT_EQ(element.m_builtInBank.Value(), 0x0102u);
}

TEST_F(PresetIdentity, APathNeverExceedsItsField)
{
    element.m_presetPath = String(std::string(2000, 'x'));
    EXPECT_EQ(Save()[1024], 0);

    Load(std::vector<std::uint8_t>(1030, 'y'));
    EXPECT_EQ(element.m_presetPath.Value().View(), std::string(1023, 'y'));
}

TEST_F(PresetIdentity, SurvivesAStateOfAnotherSizeAndAnotherFormat)
{
    element.m_builtInBank = 1u;
    EXPECT_TRUE(Load(std::vector<std::uint8_t>(1029)) && Load(std::vector<std::uint8_t>(1031)));
    element.SetFormat(96000.0f, kMonoLayout);
    EXPECT_EQ(element.GetSampleRate(), 96000.0f);
    EXPECT_EQ(element.m_builtInBank.Value(), 1u);
}

} // namespace
} // namespace DSP::PresetState
