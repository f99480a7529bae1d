#pragma once

#include "Util/Object/Pointers.h"
#include "Util/Object/noncopyable.h"
#include "Util/System/CriticalSection.h"

#include <cstdint>
#include <vector>

namespace UI
{

/// Held around every entry into UI code. Entries nest, and only a thread's outermost reaches OnEnter and OnLeave, where
/// the plug-in takes its UI lock and tells the host. So a second thread waits for that lock like the first.
class CanvasUICodeToken : noncopyable
{
public:
    virtual ~CanvasUICodeToken() = default;

    /// The lock that is held while UI code runs, or null.
    virtual Util::CriticalSection* GetCriticalSection() = 0;

    void Enter();
    void Leave();

protected:
    virtual void OnEnter() = 0;
    virtual void OnLeave() = 0;

private:
    /// These return how many entries the calling thread has afterwards.
    std::ptrdiff_t AddEntry();
    std::ptrdiff_t RemoveEntry();

    Util::CriticalSection m_entriesLock{"UI Code Entries"};
    std::vector<std::uint64_t> m_entries; ///< The thread of each entry that has not been left.
};

/// The token of a standalone application, which has no host to tell and nothing to lock.
class ApplicationUICodeToken final : public CanvasUICodeToken
{
public:
    Util::CriticalSection* GetCriticalSection() override { return nullptr; }

private:
    void OnEnter() override {}
    void OnLeave() override {}
};

/// Stays inside UI code for the length of a scope, and keeps the token alive meanwhile. The token may be null.
class UICodeScope : noncopyable
{
public:
    explicit UICodeScope(shared_ptr<CanvasUICodeToken> pToken);
    ~UICodeScope();

private:
    shared_ptr<CanvasUICodeToken> m_pToken;
};

} // namespace UI
