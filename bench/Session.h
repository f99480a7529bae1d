#pragma once

#include "Support/Host/Performance.h"

namespace Bench
{

inline constexpr uint32_t kBlockSize = 128;
inline constexpr uint32_t kBarFrames = 4 * Testing::kBeat;
inline constexpr uint32_t kBarBlocks = kBarFrames / kBlockSize;
inline constexpr double kBlockSeconds = double{kBlockSize} / Testing::kSampleRate;

/// The default bank's gestures lie between these.
inline constexpr uint8_t kFirstNote = 48, kLastNote = 83;

/// One bar of drums.
const Testing::Stereo& Music();
const Testing::Stereo& Silence();

/// An instance in a host that rolls at 120 BPM, in stereo at 48 kHz.
class Session
{
public:
    Session();

    /// These take effect in the next block.
    void Press(uint8_t note);
    void Release(uint8_t note);

    /// Plays the next block of a looped bar, and answers the seconds spent in the core.
    double PlayBlock(const Testing::Stereo& bar = Music());

    Host::Instance instance{Testing::BuiltCore(), {}};

    /// If set, called right before and right after each block's calls into the core, so that a counter can take in
    /// those and leave out the host's own work around them.
    void (*aroundCore)() = nullptr;

private:
    Host::Transport m_transport{Testing::kSampleRate};
    uint32_t m_frameInBar = 0;
    std::vector<Host::MidiEvent> m_events;
};

} // namespace Bench
