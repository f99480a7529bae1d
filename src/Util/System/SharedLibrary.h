#pragma once

namespace Util::SharedLibrary
{

/// Loads a library that a module needs only now and then, rather than with the module, and keeps it for as long as
/// the process: a caller on another thread may still be using it. Null when it does not load.
void* OpenForGood(const char* name);

/// The address of the library's symbol of that name; null when it has none.
void* Lookup(void* pLibrary, const char* name);

/// Sets `function` to the library's function of that name, and answers whether it has one.
template <class Function>
bool Find(void* pLibrary, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(Lookup(pLibrary, name));
    return function != nullptr;
}

} // namespace Util::SharedLibrary
