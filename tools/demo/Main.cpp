// Writes the drum loop and the notes that `make demo` plays through the effect.

#include "demo/DrumLoop.h"
#include "demo/MidiWriter.h"

#include <sndfile.hh>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace
{

constexpr int kSampleRate = 48000;
constexpr double kTempo = 120.0;
constexpr int kBars = 13;

// Every second bar is a gesture of the default bank, so that each is heard against the plain loop.
constexpr Demo::Note kNotes[] = {
    {.key = 48, .start = 6, .length = 1.9},  {.key = 60, .start = 12, .length = 3.9},
    {.key = 55, .start = 20, .length = 3.9}, {.key = 64, .start = 28, .length = 3.9},
    {.key = 68, .start = 36, .length = 3.9}, {.key = 72, .start = 44, .length = 3.9},
};

bool WriteLoop(const char* path)
{
    const auto [left, right] = Demo::MakeDrumLoop(kSampleRate, kTempo, kBars);
    std::vector<float> interleaved;
    for (size_t i = 0; i < left.size(); ++i)
        interleaved.insert(interleaved.end(), {left[i], right[i]});

    SndfileHandle file(path, SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, kSampleRate);
    return file.write(interleaved.data(), std::ssize(interleaved)) == std::ssize(interleaved);
}

bool WriteNotes(const char* path)
{
    std::ofstream file(path, std::ios::binary);
    return static_cast<bool>(file << Demo::MakeMidiFile(kNotes) << std::flush);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fputs("usage: fractavo-demo LOOP.wav NOTES.mid\n", stderr);
        return EXIT_FAILURE;
    }
    if (!WriteLoop(argv[1]) || !WriteNotes(argv[2]))
    {
        std::fprintf(stderr, "fractavo-demo: cannot write %s and %s\n", argv[1], argv[2]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
