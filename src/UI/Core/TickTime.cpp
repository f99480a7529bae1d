#include "UI/Core/TickTime.h"

#include "Util/System/Clock.h"

namespace UI::TickTime
{

uint32_t Now()
{
    return static_cast<uint32_t>(Util::GetTimeMs());
}

} // namespace UI::TickTime
