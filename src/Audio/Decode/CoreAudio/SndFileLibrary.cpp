#include "Audio/Decode/CoreAudio/SndFileLibrary.h"

#include <dlfcn.h>

namespace Audio::Decode::CoreAudio
{
namespace
{

constexpr const char* kLibraryName = "libsndfile.so.1";

template <class Function>
bool Find(void* pLibrary, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(pLibrary, name));
    return function != nullptr;
}

} // namespace

std::optional<SndFileLibrary> SndFileLibrary::Open(const char* name)
{
    // Never closed: a decoder on another thread may still be reading through it.
    void* const pLibrary = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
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
    static const std::optional<SndFileLibrary> library = Open(kLibraryName);
    return library ? &*library : nullptr;
}

} // namespace Audio::Decode::CoreAudio
