#pragma once

#include "client/Instance.h"
#include "client/Transport.h"

#include <array>
#include <functional>

namespace Testing
{

using Stereo = std::array<std::vector<float>, 2>;

inline constexpr uint32_t kSampleRate = 48000;
inline constexpr uint32_t kBeat = 24000; ///< At 120 BPM.

/// The core of the built bundle, loaded as a host loads it.
const Host::Core& BuiltCore();

/// A note that is held from one frame to another, counted from the start of the performance.
std::vector<Host::MidiEvent> HeldNote(uint8_t note, uint32_t from, uint32_t to);

/// Plays `events`, whose offsets count from the start, over `audio` at `tempo` from `fromFrame` frames after the
/// start of bar 1. The transport counts at `sampleRate`, which must be the instance's.
Stereo Perform(Host::Instance& instance, Stereo audio, std::span<const Host::MidiEvent> events,
               uint32_t blockSize = 512, double tempo = Host::Transport::kDefaultTempo, uint32_t fromFrame = 0,
               float sampleRate = kSampleRate);

/// Answers the length of each block in turn, from block 0 on.
using BlockSizes = std::function<uint32_t(uint32_t block)>;

/// As above, with blocks of changing length.
Stereo Perform(Host::Instance& instance, Stereo audio, std::span<const Host::MidiEvent> events,
               const BlockSizes& blockSizes, double tempo = Host::Transport::kDefaultTempo, uint32_t fromFrame = 0,
               float sampleRate = kSampleRate);

/// The largest change from one sample to the next in either channel, over the frames [from, to).
float SteepestStep(const Stereo& audio, uint32_t from, uint32_t to);

/// Hands the core a model state chunk, as a host restores a bank; false if the core refuses it.
[[nodiscard]] bool LoadModelState(Host::Instance& instance, std::span<const uint8_t> model);

/// A saved state that holds another bank than the default: its gestures lie one octave lower.
std::vector<uint8_t> TransposedState(Host::Instance& instance);

} // namespace Testing
