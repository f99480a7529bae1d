// Synthesises the sounds of generator gestures into a folder, the same bytes every time.

#include "Recipes.h"

#include "DSP/Fractavo/Effects/Noise/NoiseTableNames.h"

#include <sndfile.hh>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

namespace
{

using namespace DSP::Fractavo;
using Samples::Signal;

constexpr std::uint32_t kChannels = 2;
constexpr std::size_t kLoopFrames = 2 * kNoiseSampleRate;
constexpr std::size_t kHitFrames = 3 * kNoiseSampleRate;
constexpr double kPeak = 0.5; // -6 dBFS

// The generator layer fades every start in, linearly over this long, so a hit is written louder by as much at its
// start: the two together open in a few milliseconds, and the hit lands. The lift stops at kMostLift, which leaves
// the first kLayerFadeSeconds / kMostLift (5 ms) to the layer's own ramp, and makes the file's first moments louder
// than full scale. Hits are therefore written as floats.
constexpr double kLayerFadeSeconds = 0.12;
constexpr double kMostLift = 24;

// Opens within a millisecond and closes smoothly on zero.
Signal HitWindow()
{
    constexpr double kAttackFrames = 0.001 * kNoiseSampleRate;
    constexpr double kReleaseFrames = 0.7 * kNoiseSampleRate;
    Signal window(kHitFrames);
    for (std::size_t i = 0; i < kHitFrames; ++i)
    {
        const double attack = std::min(1.0, static_cast<double>(i) / kAttackFrames);
        const double release = std::min(1.0, static_cast<double>(kHitFrames - 1 - i) / kReleaseFrames);
        window[i] = attack * release * release * (3 - 2 * release);
    }
    return window;
}

// The layer's fade-in, and what undoes it.
Signal LayerFade()
{
    constexpr double kFadeFrames = kLayerFadeSeconds * kNoiseSampleRate;
    Signal fade(kHitFrames);
    for (std::size_t i = 0; i < kHitFrames; ++i)
        fade[i] = std::min(1.0, static_cast<double>(i) / kFadeFrames);
    return fade;
}

Signal FadeLift()
{
    const Signal fade = LayerFade();
    Signal lift(kHitFrames);
    for (std::size_t i = 0; i < kHitFrames; ++i)
        lift[i] = std::min(kMostLift, 1 / fade[i]);
    return lift;
}

Signal RenderChannel(std::uint32_t table, std::uint32_t channel)
{
    const bool loops = NoiseTableLoops(table);
    const Signal window = loops ? Signal(1.0, kLoopFrames) : HitWindow();
    const Signal lift = loops ? Signal(1.0, kLoopFrames) : FadeLift();
    const Signal heard = loops ? lift : lift * LayerFade();
    Samples::Synth synth(window.size(), table, channel);
    Signal signal = Samples::RecipeFor(table)(synth) * window;

    // The offset is taken out of what is heard and under the window, so that a hit still ends on zero.
    signal -= window * ((signal * heard).sum() / (window * heard).sum());
    signal *= kPeak / std::abs(signal).max();
    return signal * lift;
}

template <typename Sample>
bool WriteFrames(const std::filesystem::path& path, std::uint32_t table, int format, double scale)
{
    std::vector<Sample> interleaved;
    for (std::uint32_t channel = 0; channel < kChannels; ++channel)
    {
        const Signal signal = RenderChannel(table, channel) * scale;
        interleaved.resize(signal.size() * kChannels);
        for (std::size_t i = 0; i < signal.size(); ++i)
            interleaved[i * kChannels + channel] = std::is_integral_v<Sample>
                                                       ? static_cast<Sample>(std::lround(signal[i]))
                                                       : static_cast<Sample>(signal[i]);
    }

    SndfileHandle file(path.c_str(), SFM_WRITE, SF_FORMAT_WAV | format, kChannels, kNoiseSampleRate);
    return file.write(interleaved.data(), std::ssize(interleaved)) == std::ssize(interleaved);
}

// Textures stay within full scale and are written in 16 bits; hits go beyond it at their start, and are floats.
bool WriteSound(const std::filesystem::path& path, std::uint32_t table)
{
    constexpr double kShortScale = 32768;
    return NoiseTableLoops(table) ? WriteFrames<short>(path, table, SF_FORMAT_PCM_16, kShortScale)
                                  : WriteFrames<float>(path, table, SF_FORMAT_FLOAT, 1.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }

    const std::filesystem::path folder = argv[1];
    std::error_code reportedWhenWriting;
    std::filesystem::create_directories(folder, reportedWhenWriting);

    for (std::uint32_t table = 0; table < NoiseTable::Count; ++table)
    {
        const auto path = folder / (std::string(kNoiseTableNames[table]) + ".wav");
        if (!WriteSound(path, table))
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
