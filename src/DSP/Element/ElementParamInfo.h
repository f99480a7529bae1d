#pragma once

#include <cstdint>

namespace DSP
{

/// Every parameter exists twice. The audio side is what processing reads; the UI side is what the user last asked for.
enum class ParamSide : std::uint32_t
{
    Audio,
    UI
};

/// Describes one parameter. Bools and choices give their range and default as floats too.
struct ElementParamInfo
{
    enum class Type : std::uint32_t
    {
        Float,
        Bool,
        UInt,
        Unregistered
    };

    static constexpr Type kTypes[] = {Type::Float, Type::Bool, Type::UInt};

    enum class Persistence : std::uint32_t
    {
        StateChunk,
        Sticky, ///< kept in the preferences
        None
    };

    Type type = Type::Unregistered;
    Persistence persistence = Persistence::StateChunk;
    float minimum = 1.0f;
    float maximum = 0.0f;
    float defaultValue = 0.0f;
};

} // namespace DSP
