// Writes the drum loop and the notes that `make demo` plays through the effect.

#include "demo/DemoNotes.h"
#include "demo/DrumLoop.h"

#include <sndfile.hh>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace
{

constexpr int kSampleRate = 48000;

bool WriteLoop(const char* path)
{
    const auto [left, right] = Demo::MakeDrumLoop(kSampleRate, Demo::kDemoTempo, Demo::kDemoBars);
    std::vector<float> interleaved;
    // Both channels have the same length, so one index serves both.
    for (size_t i = 0; i < left.size(); ++i)
        interleaved.insert(interleaved.end(), {left[i], right[i]});

    SndfileHandle file(path, SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, kSampleRate);
    // This overload counts single samples, two per frame, and a smaller count than asked for means
    // failure.
    return file.write(interleaved.data(), std::ssize(interleaved)) == std::ssize(interleaved);
}

bool WriteNotes(const char* path)
{
    std::ofstream file(path, std::ios::binary);
    // The flush comes before the state is read, so that an error in writing out buffered bytes
    // still counts.
    return static_cast<bool>(file << Demo::MakeMidiFile(Demo::kDemoNotes) << std::flush);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fputs("usage: fractavo-demo LOOP.wav NOTES.mid\n", stderr);
        return EXIT_FAILURE;
    }
    // The notes are not attempted once the loop has failed.
    if (!WriteLoop(argv[1]) || !WriteNotes(argv[2]))
    {
        std::fprintf(stderr, "fractavo-demo: cannot write %s and %s\n", argv[1], argv[2]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
