/*
 * Keeps one process-wide renderer pointer, atomic so that threads can install and look it up
 * concurrently.
 */
#include "DSP/Element/RegionRenderer.h"

#include <atomic>

namespace DSP
{
namespace
{

std::atomic<const RegionRenderer*> g_installed = nullptr;

} // namespace

void RegionRenderer::Install(const RegionRenderer* renderer)
{
    g_installed = renderer;
}

const RegionRenderer* RegionRenderer::GetInstalled()
{
    return g_installed;
}

} // namespace DSP
