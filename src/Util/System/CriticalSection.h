#pragma once

#include "Util/Object/noncopyable.h"
#include "Util/Text/String.h"

#include <mutex>

namespace Util
{

/// A recursive mutex with a name to tell it by in a debugger. Hold it through a ScopedLock.
class CriticalSection : noncopyable
{
public:
    explicit CriticalSection(const String& name) : m_strName(name) {}

    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }
    /// False if another thread holds the section.
    [[nodiscard]] bool TryLock() { return m_mutex.try_lock(); }

    const String& GetName() const { return m_strName; }
    std::recursive_mutex::native_handle_type GetNativeHandle() { return m_mutex.native_handle(); }

private:
    String m_strName;
    std::recursive_mutex m_mutex;
};

enum class LockMode
{
    Wait,
    Try
};

/// Holds a section for a scope.
class [[nodiscard]] ScopedLock : noncopyable
{
public:
    explicit ScopedLock(CriticalSection& section, LockMode mode = LockMode::Wait) : ScopedLock(&section, mode) {}

    /// A null section needs no locking.
    explicit ScopedLock(CriticalSection* section, LockMode mode = LockMode::Wait) : m_pSection(section)
    {
        if (section && mode == LockMode::Try)
            m_bBusy = !section->TryLock();
        else if (section)
            section->Lock();
    }

    ~ScopedLock()
    {
        if (m_pSection && !m_bBusy)
            m_pSection->Unlock();
    }

    /// True if LockMode::Try found the section in another thread's hands.
    bool WasBusy() const { return m_bBusy; }

private:
    CriticalSection* m_pSection;
    bool m_bBusy = false;
};

} // namespace Util
