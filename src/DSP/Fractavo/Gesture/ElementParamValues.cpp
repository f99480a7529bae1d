/*
 * Gives access to an element's float, bool and unsigned values through one float interface,
 * choosing the array by type. An index past an array's size is refused, for reading and for
 * writing alike.
 */
#include "DSP/Fractavo/Gesture/ElementParamValues.h"

#include "DSP/Element/Element.h"
#include "DSP/Fractavo/Gesture/Curves.h"

namespace DSP::Fractavo
{
namespace
{

template <class V>
checked_float Read(const ParamArray<V>& values, std::uint32_t index)
{
    if (index >= values.size())
        return {};
    // A float holds whole numbers exactly up to 16777216; larger unsigned values may come back
    // rounded.
    return static_cast<float>(values[index]);
}

template <class V>
bool Write(ParamArray<V>& values, std::uint32_t index, V value)
{
    if (index >= values.size())
        return false;
    values[index] = value;
    return true;
}

} // namespace

ElementParamValues ElementParamValues::DefaultsOf(const Element& element)
{
    ElementParamValues lane;
    // The arrays must have their sizes before the loop, since Set does not grow them. They hold at
    // most 50 values each, so for an element with 60 floats, Set turns away the defaults of 50 to
    // 59.
    lane.floats.resize(element.GetNumFloatParams());
    lane.bools.resize(element.GetNumBoolParams());
    lane.uints.resize(element.GetNumUIntParams());
    for (const ElementParamInfo::Type type : ElementParamInfo::kTypes)
    {
        for (std::uint32_t i = 0; i < element.GetNumParams(type); ++i)
            lane.Set(type, i, element.GetParamInfo(type, i).defaultValue);
    }
    return lane;
}

checked_float ElementParamValues::Get(ElementParamInfo::Type type, std::uint32_t index) const
{
    switch (type)
    {
    case ElementParamInfo::Type::Float:
        return Read(floats, index);
    case ElementParamInfo::Type::Bool:
        return Read(bools, index);
    case ElementParamInfo::Type::UInt:
        return Read(uints, index);
    default:
        return {};
    }
}

bool ElementParamValues::Set(ElementParamInfo::Type type, std::uint32_t index, float value)
{
    switch (type)
    {
    case ElementParamInfo::Type::Float:
        return Write(floats, index, value);
    case ElementParamInfo::Type::Bool:
        return Write(bools, index, value > 0.0f);
    case ElementParamInfo::Type::UInt:
        // A plain cast of a negative or huge float would be undefined. Truncate limits it instead:
        // 2.9 gives 2, and -1 gives 0.
        return Write(uints, index, Truncate<std::uint32_t>(value));
    default:
        return false;
    }
}

} // namespace DSP::Fractavo
