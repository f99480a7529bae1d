// A host and a user at their worst. The seed fixes what each thread does, though not how the threads interleave.
// FRACTAVO_ABUSE_SEED=<number> tries another one.

#include "Support/Common/Sandbox.h"
#include "Support/Host/Performance.h"
#include "Support/X11/X11Rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <sys/stat.h>
#include <thread>

using namespace Testing;
using namespace std::chrono_literals;

namespace
{

constexpr uint32_t kLongestBlock = 65536;
constexpr uint8_t kNoteOff = 0x80, kNoteOn = 0x90, kPitchBend = 0xE0;

/// Both the default bank and the transposed one have gestures between these.
constexpr int kLowestNote = 36, kHighestNote = 83;

uint32_t Seed()
{
    const char* text = std::getenv("FRACTAVO_ABUSE_SEED");
    return text ? static_cast<uint32_t>(std::stoul(text)) : 1;
}

class Dice
{
public:
    int Between(int lowest, int highest) { return std::uniform_int_distribution(lowest, highest)(m_engine); }
    bool OneIn(int count) { return Between(1, count) == 1; }
    float Sample() { return std::uniform_real_distribution(-1.0f, 1.0f)(m_engine); }

    /// Every octave is as likely as any other, and the two ends come up often.
    double Scale(double lowest, double highest)
    {
        const double share = std::uniform_real_distribution(-0.1, 1.1)(m_engine);
        return std::clamp(lowest * std::pow(highest / lowest, share), lowest, highest);
    }

    const auto& Pick(const auto& choices) { return choices[Between(0, static_cast<int>(std::size(choices)) - 1)]; }

private:
    std::mt19937 m_engine{Seed()};
};

/// The audio thread of a host whose transport and MIDI never rest. It plays for as long as it lives.
class RestlessAudio
{
public:
    explicit RestlessAudio(Host::Instance& instance) : m_instance(instance) {}

    int Blocks() const { return m_blocks.load(std::memory_order_relaxed); }
    /// Those in which the effect could be heard.
    int ChangedBlocks() const { return m_changedBlocks; }

    void AwaitBlocks(int count) const
    {
        for (const int goal = Blocks() + count; Blocks() < goal;)
            std::this_thread::sleep_for(1ms);
    }

private:
    void Run(const std::stop_token& stop)
    {
        std::ranges::generate(m_noise, [&] { return m_dice.Sample(); });
        m_instance.Start();
        while (!stop.stop_requested())
        {
            const auto frames = static_cast<uint32_t>(m_dice.Scale(1, kLongestBlock));
            Interrupt();
            MoveTransport();
            SendMidi(frames);
            Process(frames);
            // Counting must not order the threads, or it would hide their races from the sanitizer.
            m_blocks.fetch_add(1, std::memory_order_relaxed);
            std::this_thread::sleep_for(100us); // Locks are not fair: a format change needs a gap to get in.
        }
        m_instance.Stop();
    }

    void Interrupt()
    {
        if (m_dice.OneIn(60))
        {
            EXPECT_EQ(m_instance.Call(FRACTAVO_OP_RESET, FRACTAVO_THREAD_AUDIO), FRACTAVO_OK);
        }
        if (m_dice.OneIn(60))
        {
            m_instance.Stop();
            m_instance.Start();
        }
    }

    void MoveTransport()
    {
        m_time.state = m_dice.OneIn(40) ? m_dice.Between(0, FRACTAVO_TRANSPORT_LAST) : FRACTAVO_TRANSPORT_PLAYING;
        m_time.hasSamplePosition = !m_dice.OneIn(80);
        if (m_dice.OneIn(12))
            m_time.tempo = m_dice.OneIn(2) ? m_dice.Scale(1, 999) : m_dice.Between(60, 999);
        // Now and then the host loses its mind: a tempo or a place beyond any song, or a metre that no one plays.
        if (m_dice.OneIn(200))
            m_time.tempo = m_dice.OneIn(2) ? m_dice.Scale(1e3, 1e9) : m_dice.Scale(1e-9, 1);
        if (m_dice.OneIn(12))
        {
            m_time.timeSignatureNumerator = m_dice.OneIn(10) ? AnyWord() : m_dice.Between(0, 17);
            m_time.timeSignatureDenominator =
                m_dice.OneIn(10) ? AnyWord() : m_dice.Pick(std::array{0u, 1u, 2u, 4u, 8u, 16u, 3u});
        }
        if (m_dice.OneIn(20))
            m_time.samplePosition = m_loopStart = m_dice.Sample() * m_dice.Scale(1, m_dice.OneIn(10) ? 1e30 : 1e10);
        if (m_dice.OneIn(20))
            m_time.samplePosition = m_loopStart;
    }

    void SendMidi(uint32_t frames)
    {
        constexpr int kFlood = 3000; // More than the core keeps.
        const int count = m_dice.OneIn(30) ? kFlood : m_dice.Between(0, 2);
        for (int i = 0; i < count; ++i)
        {
            const bool garbage = m_dice.OneIn(5);
            // Garbage may lie beyond the block's end, even beyond the longest block.
            const uint32_t lastOffset = garbage ? 2 * kLongestBlock : frames;
            m_instance.SendMidi({
                .offset = static_cast<uint32_t>(m_dice.Between(0, static_cast<int>(lastOffset))),
                .status = garbage ? AnyByte() : m_dice.Pick(std::array{kNoteOn, kNoteOn, kNoteOff, kPitchBend}),
                .data1 = garbage ? AnyByte() : static_cast<uint8_t>(m_dice.Between(kLowestNote, kHighestNote)),
                .data2 = AnyByte(),
            });
        }
    }

    void Process(uint32_t frames)
    {
        // Of the exact size, so that the address sanitizer sees any overrun.
        const std::vector<float> input(m_noise.begin(), m_noise.begin() + frames);
        Stereo audio{input, input};
        std::array channels{audio[0].data(), audio[1].data()};
        FractavoProcessRecord record{
            .frames = frames, .channels = channels.data(), .timeInfo = m_dice.OneIn(80) ? nullptr : &m_time};
        EXPECT_EQ(m_instance.Call(FRACTAVO_OP_PROCESS, FRACTAVO_THREAD_AUDIO, &record), FRACTAVO_OK);

        for (const std::vector<float>& channel : audio)
        {
            EXPECT_TRUE(std::ranges::all_of(channel, [](float sample) { return std::isfinite(sample); }))
                << "block " << m_blocks << " of " << frames << " frames at " << m_time.tempo << " BPM";
        }
        m_changedBlocks.fetch_add(audio[0] != input, std::memory_order_relaxed);
        m_time.samplePosition += frames;
    }

    uint8_t AnyByte() { return static_cast<uint8_t>(m_dice.Between(0, UINT8_MAX)); }
    uint32_t AnyWord() { return static_cast<uint32_t>(m_dice.Between(INT32_MIN, INT32_MAX)); }

    Host::Instance& m_instance;
    Dice m_dice;
    std::vector<float> m_noise = std::vector<float>(kLongestBlock);
    FractavoTimeInfo m_time{.tempo = Host::Transport::kDefaultTempo};
    double m_loopStart = 0;
    std::atomic<int> m_blocks = 0;
    std::atomic<int> m_changedBlocks = 0;
    std::jthread m_thread{[this](const std::stop_token& stop) { Run(stop); }};
};

/// Clicks, drags and types at random for as long as it lives. It has a thread of its own, since a menu or an alert
/// holds the UI thread until it is answered.
class Monkey
{
public:
    Monkey(X11Rig& x11, const X11Rig::Area& area) : m_x11(x11), m_area(area) {}

    int Actions() const { return m_actions.load(std::memory_order_relaxed); }

private:
    void Run(const std::stop_token& stop)
    {
        while (!stop.stop_requested())
        {
            m_dice.OneIn(3) ? UseKeys() : UseMouse();
            m_actions.fetch_add(1, std::memory_order_relaxed);
            std::this_thread::sleep_for(4ms);
        }
    }

    void UseKeys()
    {
        static constexpr const char* kKeys[] = {
            "Escape", "Escape", "Return",      "Return",      "Tab",         "Delete",     "Up",    "Down",
            "Left",   "Right",  "space",       "1",           "9",           "minus",      "slash", "a",
            "End",    "F2",     "Control_L+a", "Control_L+c", "Control_L+v", "Control_L+x"};
        m_x11.Key(m_dice.Pick(kKeys));
    }

    void UseMouse()
    {
        using enum X11Rig::Button;
        const X11Rig::Button button = m_dice.Pick(std::array{Left, Left, Left, Left, Right, WheelUp, WheelDown});
        if (!m_dice.OneIn(4))
            MoveAnywhere();
        m_x11.Press(button);
        if (m_dice.OneIn(3))
            MoveAnywhere();
        m_x11.Release(button);
    }

    void MoveAnywhere()
    {
        const int x = m_dice.Between(0, m_area.width);
        m_x11.Move(m_area.x + x, m_area.y + m_dice.Between(0, m_area.height));
    }

    X11Rig& m_x11;
    X11Rig::Area m_area;
    Dice m_dice;
    std::atomic<int> m_actions = 0;
    std::jthread m_thread{[this](const std::stop_token& stop) { Run(stop); }};
};

/// Keeps a click on a help button from starting the developer's browser: the only opener on the path opens nothing.
class ScopedSilentOpener
{
public:
    ScopedSilentOpener()
    {
        WriteFile(Sandbox::PathOf("silent/xdg-open"), "#!/bin/sh\nexit 0\n");
        chmod(Sandbox::PathOf("silent/xdg-open").c_str(), S_IRWXU);
        setenv("PATH", Sandbox::PathOf("silent").c_str(), 1);
    }
    ~ScopedSilentOpener() { setenv("PATH", m_path.c_str(), 1); }

private:
    std::string m_path = std::getenv("PATH");
};

class HostAbuseThreads : public testing::Test
{
protected:
    /// One of the things that a host does on its UI thread.
    void Meddle()
    {
        if (dice.OneIn(4))
            ChangeFormat();
        else if (dice.OneIn(3))
            LoadDamagedState();
        else
            EXPECT_TRUE(instance.LoadState(dice.OneIn(3) ? instance.SaveState().value() : dice.Pick(states)));
    }

    void ChangeFormat()
    {
        const auto rate = static_cast<float>(std::round(dice.Scale(8000, 192000)));
        EXPECT_EQ(instance.SetFormat(rate, dice.OneIn(4) ? FRACTAVO_LAYOUT_MONO : FRACTAVO_LAYOUT_STEREO), FRACTAVO_OK);
    }

    /// It may be taken or refused, but what is taken must play.
    void LoadDamagedState()
    {
        std::vector<uint8_t> state = dice.Pick(states);
        for (int i = dice.Between(1, 8); i > 0; --i)
            state[dice.Between(0, static_cast<int>(state.size()) - 1)] ^= 1 << dice.Between(0, 7);
        std::ignore = instance.LoadState(state);
    }

    Dice dice;
    Host::Instance instance{BuiltCore(), {}};
    const std::array<std::vector<uint8_t>, 2> states{instance.SaveState().value(), TransposedState(instance)};
};

} // namespace

TEST_F(HostAbuseThreads, AudioStaysFiniteWhateverTheHostDoes)
{
    const RestlessAudio audio(instance);
    for (int round = 0; round < 12; ++round)
    {
        Meddle();
        audio.AwaitBlocks(dice.Between(0, 30));
    }
    EXPECT_GT(audio.ChangedBlocks(), audio.Blocks() / 10);
}

TEST_F(HostAbuseThreads, TheEditorComesAndGoesUnderRandomClicksAndKeys)
{
    const FractavoDescription description = BuiltCore().Describe();
    const X11Rig::Area area{0, 0, static_cast<int>(description.editorWidth),
                            static_cast<int>(description.editorHeight)};
    X11Rig x11;
    const X11Rig::WindowId parent = x11.CreateParent(area);
    const ScopedSilentOpener noBrowser;

    const RestlessAudio audio(instance);
    const Monkey monkey(x11, area);
    for (int opening = 0; opening < 3; ++opening)
    {
        ASSERT_NE(instance.OpenEditor(parent), 0u);
        for (int round = 0; round < 2; ++round)
        {
            Meddle();
            for (const int goal = monkey.Actions() + 40; monkey.Actions() < goal; std::this_thread::sleep_for(1ms))
                instance.Pump();
        }
        instance.CloseEditor();
    }
    EXPECT_TRUE(instance.LoadState(instance.SaveState().value()));
}
