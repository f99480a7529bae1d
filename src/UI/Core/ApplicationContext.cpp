#include "UI/Core/ApplicationContext.h"

#include <atomic>

namespace UI
{

namespace
{
// Only a standalone program's Application writes it, as it starts and ends; inside a host it stays null. Canvases and
// host windows of instances on other threads read it meanwhile, so it is atomic.
std::atomic<ApplicationContext*> g_pCurrent = nullptr;
} // namespace

ApplicationContext* ApplicationContext::GetCurrent()
{
    return g_pCurrent.load(std::memory_order_acquire);
}

void ApplicationContext::SetCurrent(ApplicationContext* pApplication)
{
    g_pCurrent.store(pApplication, std::memory_order_release);
}

} // namespace UI
