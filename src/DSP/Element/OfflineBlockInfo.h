#pragma once

#include "Util/Object/checked_value.h"

namespace DSP
{

/// Where a rendered stream begins and ends within a block, in frames. A marker outside the block is invalid.
struct OfflineBlockInfo
{
    checked_uint start;
    checked_uint end;
};

} // namespace DSP
