/*
 * Lets callers treat the three parameter tables alike, by passing a type on to the virtual methods
 * of the matching table.
 */
#include "DSP/Element/Element.h"

namespace DSP
{

std::uint32_t Element::GetNumParams(ElementParamInfo::Type type) const
{
    switch (type)
    {
    case ElementParamInfo::Type::Float:
        return GetNumFloatParams();
    case ElementParamInfo::Type::Bool:
        return GetNumBoolParams();
    case ElementParamInfo::Type::UInt:
        return GetNumUIntParams();
    default:
        // A loop over the indexes then runs zero times for an unknown type.
        return 0;
    }
}

ElementParamInfo Element::GetParamInfo(ElementParamInfo::Type type, std::uint32_t index) const
{
    switch (type)
    {
    case ElementParamInfo::Type::Float:
        return GetFloatParamInfo(index);
    case ElementParamInfo::Type::Bool:
        return GetBoolParamInfo(index);
    case ElementParamInfo::Type::UInt:
        return GetUIntParamInfo(index);
    default:
        // A value-initialised info, with no table consulted.
        return {};
    }
}

} // namespace DSP
