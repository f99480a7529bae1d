// Synthesises the sounds of generator gestures into a folder, the same bytes every time.

#include "Recipes.h"

#include "DSP/Fractavo/Effects/Noise/NoiseTableNames.h"

#include <sndfile.hh>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace DSP::Fractavo;
using Samples::Signal;

constexpr std::uint32_t kChannels = 2;
constexpr std::size_t kLoopFrames = 2 * kNoiseSampleRate;
constexpr std::size_t kHitFrames = 3 * kNoiseSampleRate;
constexpr double kPeak = 16384; // -6 dBFS in 16 bits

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

// The gain of the generator layer's fade-in, over a hit's frames.
Signal LayerFade()
{
    constexpr double kFadeFrames = Samples::kLayerFadeSeconds * kNoiseSampleRate;
    Signal fade(kHitFrames);
    for (std::size_t i = 0; i < kHitFrames; ++i)
        fade[i] = std::min(1.0, static_cast<double>(i) / kFadeFrames);
    return fade;
}

// The file is written as it is meant to sound, never louder at its start to make up for the layer's fade: a sound
// played lower is read more slowly while the fade keeps its speed, and would bring that lift out.
Signal RenderChannel(std::uint32_t table, std::uint32_t channel)
{
    const bool loops = NoiseTableLoops(table);
    const Signal window = loops ? Signal(1.0, kLoopFrames) : HitWindow();
    const Signal fade = loops ? Signal(1.0, kLoopFrames) : LayerFade();
    Samples::Synth synth(window.size(), table, channel);
    Signal signal = Samples::RecipeFor(table)(synth) * window;

    // The offset is taken out of what is heard and under the window, so that a hit still ends on zero.
    signal -= window * ((signal * fade).sum() / (window * fade).sum());
    return signal * (kPeak / std::abs(signal).max());
}

bool WriteSound(const std::filesystem::path& path, std::uint32_t table)
{
    std::vector<short> interleaved;
    for (std::uint32_t channel = 0; channel < kChannels; ++channel)
    {
        const Signal signal = RenderChannel(table, channel);
        interleaved.resize(signal.size() * kChannels);
        for (std::size_t i = 0; i < signal.size(); ++i)
            interleaved[i * kChannels + channel] = static_cast<short>(std::lround(signal[i]));
    }

    SndfileHandle file(path.c_str(), SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_PCM_16, kChannels, kNoiseSampleRate);
    return file.write(interleaved.data(), std::ssize(interleaved)) == std::ssize(interleaved);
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
