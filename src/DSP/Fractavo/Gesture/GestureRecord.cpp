/*
 * Reaches one parameter of a gesture by its address: the element type and index find a lane, and
 * the lane itself reads or writes the value, whatever the gesture's own type says.
 */
#include "DSP/Fractavo/Gesture/GestureRecord.h"

namespace DSP::Fractavo
{
namespace
{

// The return type follows the constness of the settings, so one body serves both overloads of
// GetLane.
template <class Settings>
auto FindLane(Settings& settings, ElementType elementType, std::uint32_t element)
    -> decltype(settings.stutterLanes.data())
{
    if (elementType == ElementType::Stutter && element < settings.stutterLanes.size())
        return &settings.stutterLanes[element];
    if (elementType == ElementType::Generator && element < settings.generatorLanes.size())
        return &settings.generatorLanes[element];
    return nullptr;
}

} // namespace

ElementParamValues* GestureSettings::GetLane(ElementType elementType, std::uint32_t element)
{
    return FindLane(*this, elementType, element);
}

const ElementParamValues* GestureSettings::GetLane(ElementType elementType, std::uint32_t element) const
{
    return FindLane(*this, elementType, element);
}

checked_float GestureSettings::GetParam(const GestureParamAddress& address) const
{
    const ElementParamValues* lane = GetLane(address.elementType, address.element);
    return lane ? lane->Get(address.paramType, address.param) : checked_float();
}

bool GestureSettings::SetParam(const GestureParamAddress& address, float value)
{
    ElementParamValues* lane = GetLane(address.elementType, address.element);
    // A missing lane ends the expression before the write, so the caller gets false and nothing
    // changes.
    return lane && lane->Set(address.paramType, address.param, value);
}

} // namespace DSP::Fractavo
