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

/// Finds many calls, each as `Find` does, and remembers whether it found them all.
class Finder
{
public:
    template <class Function>
    void operator()(void* pLibrary, const char* name, Function& function)
    {
        m_bFoundAll = Find(pLibrary, name, function) && m_bFoundAll;
    }

    bool FoundAll() const { return m_bFoundAll; }

private:
    bool m_bFoundAll = true;
};

} // namespace Util::SharedLibrary
