#include "Session.h"

#include "Figures.h"
#include "demo/DrumLoop.h"

#include <algorithm>

namespace Bench
{

constexpr uint8_t kNoteOff = 0x80, kNoteOn = 0x90, kVelocity = 100;

const Testing::Stereo& Music()
{
    static const Testing::Stereo bar = Demo::MakeDrumLoop(Testing::kSampleRate, Host::Transport::kDefaultTempo, 1);
    return bar;
}

const Testing::Stereo& Silence()
{
    static const Testing::Stereo bar{std::vector<float>(kBarFrames), std::vector<float>(kBarFrames)};
    return bar;
}

Session::Session()
{
    m_transport.SetRolling(true);
    instance.Start();
}

void Session::Press(uint8_t note)
{
    m_events.push_back({0, kNoteOn, note, kVelocity});
}

void Session::Release(uint8_t note)
{
    m_events.push_back({0, kNoteOff, note, kVelocity});
}

double Session::PlayBlock(const Testing::Stereo& bar)
{
    std::array<float, kBlockSize> left, right;
    std::copy_n(&bar[0][m_frameInBar], kBlockSize, left.begin());
    std::copy_n(&bar[1][m_frameInBar], kBlockSize, right.begin());
    std::array channels{left.data(), right.data()};
    const FractavoTimeInfo time = m_transport.TimeInfo();

    const double seconds = Time([&] {
        if (aroundCore)
            aroundCore();
        for (const Host::MidiEvent& event : m_events)
            instance.SendMidi(event);
        instance.Process(channels, kBlockSize, time);
        if (aroundCore)
            aroundCore();
    });

    m_events.clear();
    m_transport.Advance(kBlockSize);
    m_frameInBar = (m_frameInBar + kBlockSize) % kBarFrames;
    return seconds;
}

} // namespace Bench
