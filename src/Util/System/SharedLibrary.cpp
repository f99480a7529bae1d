#include "Util/System/SharedLibrary.h"

#include <dlfcn.h>

namespace Util::SharedLibrary
{

void* OpenForGood(const char* name)
{
    return dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

void* Lookup(void* pLibrary, const char* name)
{
    return dlsym(pLibrary, name);
}

} // namespace Util::SharedLibrary
