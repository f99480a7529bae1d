#pragma once

#include "DSP/Element/ElementParamInfo.h"

#include <cstdint>
#include <vector>

namespace DSP
{
class Element;
}

/// One parameter of one element, with the conversions between its own type and the float that a host sees.
struct ElementParam
{
    using Type = DSP::ElementParamInfo::Type;

    /// A value of any of the three types, without loss: the bits of a float, 0 or 1, or the number of a choice.
    using Word = uint32_t;

    DSP::Element* pElement = nullptr;
    Type type = Type::Unregistered;
    uint32_t index = 0;

    /// All of an element's parameters in the host's order: floats, then bools, then choices.
    static std::vector<ElementParam> AllOf(DSP::Element& element);

    DSP::ElementParamInfo GetInfo() const;

    Word GetWord(DSP::ParamSide side) const;
    void SetWord(DSP::ParamSide side, Word word) const;
    Word GetDefaultWord() const { return FromHost(GetInfo().defaultValue); }

    /// A bool is on from 0.5, and a choice is rounded half away from zero.
    Word FromHost(float value) const;
    float ToHost(Word word) const;

    /// As the type compares: a NaN equals nothing, and the two zeros equal each other.
    bool AreEqual(Word a, Word b) const;

    bool operator==(const ElementParam&) const = default;
};
