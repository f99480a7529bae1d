/*
 * Reports a broken contract on stderr and ends the process.
 */
#include "Util/System/Contract.h"

#include <cstdio>
#include <cstdlib>

namespace Util
{

#if FRACTAVO_CONTRACTS
bool BreakContract(const char* condition, const char* file, int line) noexcept
{
    std::fprintf(stderr, "%s:%d: broken contract: %s\n", file, line, condition);
    // Needed because abort need not flush streams.
    std::fflush(stderr);
    std::abort();
}
#endif

} // namespace Util
