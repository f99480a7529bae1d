/*
 * Moves parameter values between an element's typed accessors, the common word and the host's
 * float. Each conversion treats whatever is neither Float nor Bool as a choice, so an Unregistered
 * parameter must be sorted out by the caller.
 */
#include "plugin/Parameters/ElementParam.h"

#include "DSP/Element/Element.h"

#include <bit>
#include <cmath>

std::vector<ElementParam> ElementParam::AllOf(DSP::Element& element)
{
    std::vector<ElementParam> params;
    // Flat ids and the state chunk both follow this order, so changing it would renumber the
    // host's parameters and misread saved chunks.
    for (const Type type : {Type::Float, Type::Bool, Type::UInt})
    {
        for (uint32_t index = 0; index < element.GetNumParams(type); ++index)
            params.push_back({&element, type, index});
    }
    return params;
}

DSP::ElementParamInfo ElementParam::GetInfo() const
{
    return pElement->GetParamInfo(type, index);
}

ElementParam::Word ElementParam::GetWord(DSP::ParamSide side) const
{
    if (type == Type::Float)
        return std::bit_cast<Word>(pElement->GetFloatParam(side, index));
    return type == Type::Bool ? pElement->GetBoolParam(side, index) : pElement->GetUIntParam(side, index);
}

void ElementParam::SetWord(DSP::ParamSide side, Word word) const
{
    if (type == Type::Float)
        pElement->SetFloatParam(side, index, std::bit_cast<float>(word));
    else if (type == Type::Bool)
        pElement->SetBoolParam(side, index, word != 0);
    else
        pElement->SetUIntParam(side, index, word);
}

ElementParam::Word ElementParam::FromHost(float value) const
{
    if (type == Type::Float)
        return std::bit_cast<Word>(value);
    // For a bool, 0.49 gives 0 and 0.5 gives 1; for a choice, 2.5 gives 3.
    return type == Type::Bool ? value >= 0.5f : static_cast<Word>(std::llround(value));
}

float ElementParam::ToHost(Word word) const
{
    // A float's bits are reinterpreted, while a choice of 3 becomes 3.0.
    return type == Type::Float ? std::bit_cast<float>(word) : static_cast<float>(word);
}

bool ElementParam::AreEqual(Word a, Word b) const
{
    return type == Type::Float ? ToHost(a) == ToHost(b) : a == b;
}
