/*
 * Looks up four libsndfile calls by name at run time and hands them out as one table, complete or
 * not at all.
 */
#include "Audio/Decode/CoreAudio/SndFileLibrary.h"

#include "Util/System/SharedLibrary.h"

namespace Audio::Decode::CoreAudio
{
namespace
{

constexpr const char* kLibraryName = "libsndfile.so.1";

} // namespace

std::optional<SndFileLibrary> SndFileLibrary::Open(const char* name)
{
    using Util::SharedLibrary::Find;
    void* const pLibrary = Util::SharedLibrary::OpenForGood(name);
    if (!pLibrary)
        return std::nullopt;
    SndFileLibrary library;
    if (!Find(pLibrary, "sf_open", library.open) || !Find(pLibrary, "sf_close", library.close) ||
        !Find(pLibrary, "sf_seek", library.seek) || !Find(pLibrary, "sf_readf_float", library.readFloatFrames))
        return std::nullopt;
    return library;
}

const SndFileLibrary* SndFileLibrary::Get()
{
    // The static is initialised once even when threads race, and a failed load is remembered too,
    // so it is not tried again.
    static const std::optional<SndFileLibrary> library = Open(kLibraryName);
    return library ? &*library : nullptr;
}

} // namespace Audio::Decode::CoreAudio
