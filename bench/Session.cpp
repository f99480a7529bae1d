/*
 * Feeds an instance a looped bar, block by block, as a host would. Press and Release only queue
 * events; the next PlayBlock sends them in that order, ahead of the audio, and empties the queue.
 * Transport and place in the bar then move on together, and restarting the instance rewinds
 * neither.
 */
#include "Session.h"

#include "Figures.h"
#include "demo/DrumLoop.h"

#include <algorithm>

namespace Bench
{

constexpr uint8_t kNoteOff = 0x80, kNoteOn = 0x90, kVelocity = 100;

const Testing::Stereo& Music()
{
    // Made on the first call, which therefore takes longer than later ones.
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
    // A block that does not divide the bar runs on into the bar's start.
    const uint32_t beforeEnd = std::min(kBlockSize, kBarFrames - m_frameInBar);
    std::array<std::array<float, kBlockSize>, 2> block;
    for (size_t channel = 0; channel < block.size(); ++channel)
    {
        std::copy_n(bar[channel].begin() + m_frameInBar, beforeEnd, block[channel].begin());
        // With 28 frames left in the bar, 28 come from its end and these 100 from its start.
        std::copy_n(bar[channel].begin(), kBlockSize - beforeEnd, block[channel].begin() + beforeEnd);
    }
    std::array channels{block[0].data(), block[1].data()};
    const FractavoTimeInfo time = m_transport.TimeInfo();

    const double seconds = Time([&] {
        // The hook runs inside the timed stretch, so its own time counts in the answer.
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
