#include "Util/System/ScopedProcessingGuard.h"

#include <pmmintrin.h>

namespace Util
{

ScopedProcessingGuard::ScopedProcessingGuard() : m_hostMode(_mm_getcsr())
{
    _mm_setcsr(m_hostMode | _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON);
}

ScopedProcessingGuard::~ScopedProcessingGuard()
{
    _mm_setcsr(m_hostMode);
}

} // namespace Util
