/*
 * Creates and destroys the pool allocator where its type, forward-declared in the header, is
 * complete.
 */
#include "DSP/Element/ElementHost.h"

#include "Util/System/PoolAllocator.h"

namespace DSP
{

ElementHost::ElementHost() : m_pPoolAllocator(std::make_unique<Util::PoolAllocator>("ElementHost PoolAllocator")) {}

ElementHost::~ElementHost() = default;

} // namespace DSP
