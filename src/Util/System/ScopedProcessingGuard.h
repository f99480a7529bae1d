#pragma once

#include "Util/Object/noncopyable.h"

namespace Util
{

/// Flushes denormals to zero on this thread, since decaying filters and delays would otherwise slow to a crawl.
/// The host gets its own floating-point mode back at the end of the scope.
class [[nodiscard]] ScopedProcessingGuard : noncopyable
{
public:
    ScopedProcessingGuard();
    ~ScopedProcessingGuard();

private:
    unsigned m_hostMode;
};

} // namespace Util
