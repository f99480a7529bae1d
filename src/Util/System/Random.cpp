/*
 * Sets the generator's state from the seed, so reseeding restarts the sequence.
 */
#include "Util/System/Random.h"

#include <ctime>

namespace Util
{

void Random::SetSeed(checked_uint seed)
{
    m_uSeed = seed.IsValid() ? seed.Value() : static_cast<unsigned>(std::time(nullptr));
    m_uState = m_uSeed;
}

} // namespace Util
