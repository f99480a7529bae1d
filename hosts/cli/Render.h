#pragma once

#include "client/Instance.h"

#include <optional>
#include <string>

namespace Host
{

struct RenderOptions
{
    std::string input;
    std::string midi;
    std::string state; ///< empty for the default bank
    std::string output;
    std::optional<double> tempo; ///< in place of the MIDI file's own
};

/// Plays a MIDI file over an audio file, with the transport rolling from bar 1. Throws std::runtime_error.
void Render(const Core& core, const RenderOptions& options);

/// Loads a state chunk from a file. Throws FileError.
void LoadStateFile(Instance& instance, const std::string& path);

} // namespace Host
