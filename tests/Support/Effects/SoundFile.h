#pragma once

#include "Support/Common/Sandbox.h"

#include <sndfile.hh>

#include <string>
#include <vector>

namespace Testing
{

/// Writes a WAV file of floats, which keeps any sample exactly, and the folders above it.
inline void WriteSound(const std::string& path, const std::vector<float>& interleaved, int channels = 2)
{
    WriteFile(path, "");
    SndfileHandle(path, SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_FLOAT, channels, 44100)
        .write(interleaved.data(), std::ssize(interleaved));
}

} // namespace Testing
