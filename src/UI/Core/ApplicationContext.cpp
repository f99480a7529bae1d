#include "UI/Core/ApplicationContext.h"

namespace UI
{

namespace
{
ApplicationContext* g_pCurrent = nullptr;
}

ApplicationContext* ApplicationContext::GetCurrent()
{
    return g_pCurrent;
}

void ApplicationContext::SetCurrent(ApplicationContext* pApplication)
{
    g_pCurrent = pApplication;
}

} // namespace UI
