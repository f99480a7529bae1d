#include "UI/Core/CanvasUICodeToken.h"

namespace UI
{

void CanvasUICodeToken::Enter()
{
    if (++m_nEntries == 1)
        OnEnter();
}

void CanvasUICodeToken::Leave()
{
    if (--m_nEntries == 0)
        OnLeave();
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
