#pragma once

#include "plugin/Parameters/ElementParam.h"

#include <fractavo/fractavo.h>

namespace Util
{
class StringTable;
}

/// Fills the record from which a wrapper builds its host's parameter. Names that the element marks for it are
/// translated through `pStringTable`, which may be null.
void DescribeParameter(const ElementParam& param, const Util::StringTable* pStringTable,
                       ParameterDescriptor& descriptor);
