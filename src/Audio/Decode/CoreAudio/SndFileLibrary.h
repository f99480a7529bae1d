#pragma once

#include <sndfile.h>

namespace Audio::Decode::CoreAudio
{

/// The few calls of libsndfile that the system decoder makes. Loading libsndfile, and the codecs it brings with it,
/// costs the host's process a millisecond or more, and only files that are neither WAV nor AIFF need it: so it is
/// loaded the first time that such a file is opened, and it stays for as long as the process. Any thread but the
/// audio thread.
struct SndFileLibrary
{
    /// Null when the library or one of its calls cannot be found.
    static const SndFileLibrary* Get();

    decltype(&sf_open) open = nullptr;
    decltype(&sf_close) close = nullptr;
    decltype(&sf_seek) seek = nullptr;
    decltype(&sf_readf_float) readFloatFrames = nullptr;
};

} // namespace Audio::Decode::CoreAudio
