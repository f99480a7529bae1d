#pragma once

#include "Model/Bank.h"

#include <span>

namespace Model
{

/// Whether the parameter switches a module on and off, which views want to hear of.
bool IsEnableSwitch(const GestureParamAddress& address);

/// A left-hand parameter and its right-hand twin.
struct ParamPair
{
    enum class OnLocking
    {
        CopyLeftToRight,
        Leave
    };

    DSP::ElementParamInfo::Type type;
    uint32_t left;
    uint32_t right;
    OnLocking onLocking = OnLocking::CopyLeftToRight;
};

/// A stereo element's switch that makes each side follow the other.
struct LeftRightLock
{
    /// Null for an element without one.
    static const LeftRightLock* Of(ElementType type, uint32_t element);

    checked_uint CounterpartOf(DSP::ElementParamInfo::Type type, uint32_t param) const;

    uint32_t switchParam;
    std::span<const ParamPair> pairs;
};

} // namespace Model
