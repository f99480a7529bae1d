#include "UI/Core/FrameObservers.h"

#include <atomic>

namespace UI
{

namespace
{
std::atomic<FrameDesigner::Factory> g_designerFactory{nullptr};
std::atomic<Native::AccessibilityServerRoot::Factory> g_accessibilityFactory{nullptr};
} // namespace

FrameDesigner::Factory FrameDesigner::SetFactory(Factory factory)
{
    return g_designerFactory.exchange(factory);
}

scoped_ptr<FrameDesigner> FrameDesigner::Create(Frame* pFrame)
{
    const Factory factory = g_designerFactory;
    return factory ? factory(pFrame) : nullptr;
}

namespace Native
{

AccessibilityServerRoot::Factory AccessibilityServerRoot::SetFactory(Factory factory)
{
    return g_accessibilityFactory.exchange(factory);
}

scoped_ptr<AccessibilityServerRoot> AccessibilityServerRoot::Create(Frame* pFrame)
{
    const Factory factory = g_accessibilityFactory;
    return factory ? factory(pFrame) : nullptr;
}

} // namespace Native

} // namespace UI
