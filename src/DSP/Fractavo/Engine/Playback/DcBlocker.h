#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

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
/// peaks, and a lopsided wave, which peaks on one side only, would get back the offset that it lost. Audio thread; one
/// per channel.
class DcBlocker
{
public:
    static constexpr double kCornerHz = 3.0;
    static constexpr double kPeakHoldSeconds = 5.0; ///< how slowly the height that it remembers decays

    explicit DcBlocker(double sampleRate)
        : m_follow(1.0 - std::exp(-2.0 * std::numbers::pi * kCornerHz / sampleRate)),
          m_peakDecay(std::exp(-1.0 / (kPeakHoldSeconds * sampleRate)))
    {}

    void Process(float* buffer, std::uint32_t frames);

    /// Before a stream that starts from silence, as every gesture's first repeat does.
    void Reset() { m_offset = m_peak = 0.0; }

private:
    static constexpr double kFlush = 1e-15;

    double m_follow;
    double m_peakDecay;
    double m_offset = 0.0;
    double m_peak = 0.0;
};

} // namespace DSP::Fractavo
