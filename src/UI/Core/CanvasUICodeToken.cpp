#include "UI/Core/CanvasUICodeToken.h"

#include "Util/System/Thread.h"

#include <algorithm>

namespace UI
{

void CanvasUICodeToken::Enter()
{
    if (AddEntry() == 1)
        OnEnter();
}

void CanvasUICodeToken::Leave()
{
    if (RemoveEntry() == 0)
        OnLeave();
}

std::ptrdiff_t CanvasUICodeToken::AddEntry()
{
    const std::uint64_t thread = Util::GetCurrentThreadId();
    const Util::ScopedLock lock(m_entriesLock);
    m_entries.push_back(thread);
    return std::ranges::count(m_entries, thread);
}

std::ptrdiff_t CanvasUICodeToken::RemoveEntry()
{
    const std::uint64_t thread = Util::GetCurrentThreadId();
    const Util::ScopedLock lock(m_entriesLock);
    m_entries.erase(std::ranges::find(m_entries, thread));
    return std::ranges::count(m_entries, thread);
}

UICodeScope::UICodeScope(shared_ptr<CanvasUICodeToken> pToken) : m_pToken(std::move(pToken))
{
    if (m_pToken)
        m_pToken->Enter();
}

UICodeScope::~UICodeScope()
{
    if (m_pToken)
        m_pToken->Leave();
}

} // namespace UI
