#pragma once

#include <optional>

#include <sndfile.h>

namespace Audio::Decode::CoreAudio
{

/// The few calls of libsndfile that the system decoder makes. Loading libsndfile, and the codecs it brings with it,
/// costs the host's process a millisecond or more, and only files that are neither WAV nor AIFF need it: so it is
/// loaded the first time that such a file is opened, and it stays for as long as the process. Any thread but the
/// audio thread.
struct SndFileLibrary
{
    /// Null when the library or one of its calls cannot be found. The first call loads it, once for all threads.
    static const SndFileLibrary* Get();
    /// The calls of the library of that name, or nothing when it does not load or lacks one of them.
    static std::optional<SndFileLibrary> Open(const char* name);

    decltype(&sf_open) open = nullptr;
    decltype(&sf_close) close = nullptr;
    decltype(&sf_seek) seek = nullptr;
    decltype(&sf_readf_float) readFloatFrames = nullptr;
};

} // namespace Audio::Decode::CoreAudio
