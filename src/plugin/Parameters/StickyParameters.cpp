#include "plugin/Parameters/StickyParameters.h"

#include "DSP/Element/Element.h"
#include "DSP/Element/ElementMetadata.h"
#include "plugin/CopyStringToBuffer.h"

using Type = ElementParam::Type;

StickyParameters::StickyParameters(std::span<DSP::Element* const> elements, Util::Preferences& settings)
    : m_settings(settings)
{
    for (DSP::Element* pElement : elements)
    {
        for (const ElementParam& param : ElementParam::AllOf(*pElement))
        {
            if (param.GetInfo().persistence == DSP::ElementParamInfo::Persistence::Sticky)
                m_params.push_back(param);
        }
    }
}

void StickyParameters::Save() const
{
    for (const ElementParam& param : m_params)
    {
        const ElementParam::Word word = param.GetWord(DSP::ParamSide::UI);
        if (param.type == Type::Float)
            m_settings.SetFloat(GetStickyFloatKey(param), param.ToHost(word));
        else if (param.type == Type::Bool)
            m_settings.SetBool(GetStickyBoolKey(param), word != 0);
        else
            m_settings.SetUInt(GetStickyEnumKey(param), word);
    }
}

void StickyParameters::Restore() const
{
    for (const ElementParam& param : m_params)
    {
        ElementParam::Word word = param.GetDefaultWord();
        if (param.type == Type::Float)
            word = param.FromHost(m_settings.GetFloat(GetStickyFloatKey(param), param.ToHost(word)));
        else if (param.type == Type::Bool)
            word = m_settings.GetBool(GetStickyBoolKey(param), word != 0);
        else
            word = m_settings.GetUInt(GetStickyEnumKey(param), word);
        param.SetWord(DSP::ParamSide::UI, word);
    }
}

String StickyParameters::MakeKey(const String& pattern, const ElementParam& param)
{
    constexpr uint32_t kNameCapacity = 1024;
    char elementName[kNameCapacity];
    char paramName[kNameCapacity];
    param.pElement->GetName(kNameCapacity, elementName);
    CopyStringToBuffer(paramName, param.pElement->GetMetadata()->GetParamName(param.type, param.index));
    return pattern.Arg("Params").Arg(elementName).Arg(paramName);
}
