// Turns a preset file into the binary form of the built-in bank, through the model's own reader and writer.

#include "DSP/Element/ChannelLayout.h"
#include "DSP/Element/StandaloneElementHost.h"
#include "DSP/PresetState/PresetState.h"
#include "Model/Fractavo.h"
#include "Model/PresetManager.h"
#include "Util/System/Preferences.h"

#include <cstdio>
#include <cstdlib>

namespace
{

constexpr float kAnySampleRate = 48000.0f;

// Prints the path ahead of the problem and returns the exit status, so `main` can report and leave
// in one statement.
int Fail(const char* problem, const char* path)
{
    std::fprintf(stderr, "fractavo-bank: %s: %s\n", path, problem);
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    // The usage line borrows `Fail` with the roles swapped, which prints "fractavo-bank: usage:
    // PRESET.xml OUT.bytes".
    if (argc != 3)
        return Fail("PRESET.xml OUT.bytes", "usage");

    // The model is built from these three objects, so they are declared before it and destroyed
    // after it.
    DSP::StandaloneElementHost host;
    Util::Preferences preferences("com.qvortex.build");
    DSP::PresetState::PresetState presetState(host, DSP::kStereoLayout, kAnySampleRate);
    const Model::Fractavo model({host, preferences, presetState, [] { return String(); }}, DSP::kStereoLayout,
                                kAnySampleRate);

    if (!model.GetPresetManager()->ReadPreset(argv[1]))
        return Fail("not a preset that can be read", argv[1]);
    // The dump is given only the output path, so its content comes from the model and the read
    // above has to succeed first.
    if (!model.GetPresetManager()->DumpEmbeddedDefault(argv[2]))
        return Fail("cannot be written", argv[2]);
    return EXIT_SUCCESS;
}
