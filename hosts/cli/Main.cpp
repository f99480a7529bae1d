/*
 * Turns the command line into one call of Host::Render or Host::Edit. Each subcommand binds its
 * arguments to an options struct and registers a callback, and CLI11 runs the callback of the
 * chosen one while it parses. The work is therefore done inside the parse, and what it throws
 * passes through Run to main, which prints it and answers with failure.
 */
#include "cli/Edit.h"
#include "cli/Render.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

namespace
{

constexpr double kSlowestTempo = 1.0;
constexpr double kFastestTempo = 999.0;

// Follows the link to the running executable, so the working directory and PATH do not matter:
// /opt/f/fractavo-host leads to /opt/f/Fractavo.lv2.
Host::Core LoadCoreBesideProgram()
{
    return Host::Core(std::filesystem::read_symlink("/proc/self/exe").replace_filename("Fractavo.lv2"));
}

void AddRenderCommand(CLI::App& app, Host::RenderOptions& options)
{
    CLI::App& command = *app.add_subcommand("render", "Play a MIDI file's gestures over an audio file");
    command.add_option("input", options.input, "Mono or stereo audio")->required()->type_name("IN.wav");
    command.add_option("--midi", options.midi, "A Standard MIDI File")->required()->type_name("NOTES.mid");
    command.add_option("--bpm", options.tempo, "The tempo; otherwise the MIDI file's own, or 120")->type_name("N");
    command.add_option("--state", options.state, "A state that `edit` saved; otherwise the default bank")
        ->type_name("FILE");
    command.add_option("-o,--output", options.output, "The result, as 32-bit float")->required()->type_name("OUT.wav");
    command.callback([&options] {
        // Written as a negated range so that NaN, for which every comparison is false, is refused
        // too. The check comes before the core is loaded.
        if (options.tempo && !(*options.tempo >= kSlowestTempo && *options.tempo <= kFastestTempo))
            throw CLI::ValidationError("--bpm", "must lie between 1 and 999");
        Host::Render(LoadCoreBesideProgram(), options);
    });
}

void AddEditCommand(CLI::App& app, Host::EditOptions& options)
{
    CLI::App& command = *app.add_subcommand("edit", "Open the editor over a loop at 120 BPM (uses no sound device)");
    command.add_option("input", options.input, "Audio to loop; otherwise silence")->type_name("IN.wav");
    command.add_option("--state", options.state, "Read if it exists, written on closing")->type_name("FILE");
    command.add_option("-o,--output", options.output, "Receives all that was processed")->type_name("OUT.wav");
    // The core is loaded only when the command runs, so help and usage errors do not need it.
    command.callback([&options] { Host::Edit(LoadCoreBesideProgram(), options); });
}

int Run(int argc, char** argv)
{
    CLI::App app("Runs Fractavo without a plug-in host.", "fractavo-host");
    app.require_subcommand(1);

    // The options and callbacks refer to these structs, so they must outlive the parse.
    Host::RenderOptions render;
    Host::EditOptions edit;
    AddRenderCommand(app, render);
    AddEditCommand(app, edit);

    // The macro catches CLI11's own parse errors, help requests included, and returns their exit
    // code from Run. Other exceptions go on to main.
    CLI11_PARSE(app, argc, argv);
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    try
    {
        return Run(argc, argv);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "fractavo-host: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
