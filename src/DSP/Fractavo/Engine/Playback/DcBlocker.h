#pragma once

#include <array>
#include <cstdint>

namespace DSP::Fractavo
{

/// Takes the offset out of a stream of repeats.
///
/// A repeat a few milliseconds long of a low sound is close to a constant, and a run of them is a square wave around
/// an offset: it thumps where the gesture starts and stops, and it takes a limiter's headroom. The blocker follows the
/// offset with a first-order low-pass far below the lowest bass note and takes it out, which leaves the sound above
/// 20 Hz as it was (0.1 dB down at 20 Hz, 0.03 dB at 40 Hz) and settles within a few tenths of a second without
/// swinging back.
///
/// Where the repeats jump from an offset on one side to the other, taking out the offset it has followed would lift the
/// jump to twice the height of the stream. The blocker never lets its output stand farther from zero than the stream
/// itself has lately been: it clips the few samples that would, and its offset goes on following the stream alone.
/// Were the offset moved to keep those samples in bounds, it would move only ever towards the side where the stream
/// peaks, and a lopsided wave, which peaks on one side only, would get back the offset that it lost.
///
/// The low-pass runs over groups of `kGroup` samples at once: each sample's offset is the one before the group,
/// decayed, plus the weighted samples of the group up to it, so that the samples of a group are worked out side by side
/// rather than each waiting for the one before. Groups are counted from the last reset, and a group that a call leaves
/// unfinished goes on in the next, so the output is the same however the stream is cut into calls. Audio thread; one
/// per channel.
class DcBlocker
{
public:
    static constexpr double kCornerHz = 3.0;
    static constexpr double kPeakHoldSeconds = 5.0; ///< how slowly the height that it remembers decays
    static constexpr std::uint32_t kGroup = 8;

    explicit DcBlocker(double sampleRate);

    void Process(float* buffer, std::uint32_t frames);

    /// Before a stream that starts from silence, as every gesture's first repeat does.
    void Reset();

private:
    using Group = std::array<float, kGroup>;
    struct State
    {
        float offset = 0.0f;
        float peak = 0.0f; ///< the height of the stream, decaying
    };

    void Block(float* samples, State state, Group& offsets) const;
    void MoveOn(State& state, const Group& in, float offset) const;
    /// As much of the group begun as there is of `frames`, from and to `state`. Answers how many samples it took.
    std::uint32_t RunPart(float* samples, std::uint32_t frames, State& state);
    /// `groups` whole groups, from and to `state`.
    void Groups(float* buffer, std::uint32_t groups, State& state) const;
    /// A call that begins or ends in the middle of a group.
    void ProcessCut(float* buffer, std::uint32_t frames);

    Group m_decay{};                       ///< of the offset before the group, at each of its samples
    std::array<Group, kGroup> m_weights{}; ///< of sample j of the group in the offset at sample i, at [j][i]
    float m_peakDecay;                     ///< over a group
    State m_state;                         ///< before the next group
    Group m_pending{};                     ///< the samples so far of a group that the last call left unfinished
    std::uint32_t m_into = 0;              ///< how many there are
};

} // namespace DSP::Fractavo
