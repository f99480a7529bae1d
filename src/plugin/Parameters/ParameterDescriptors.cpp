/*
 * Fills one parameter's descriptor from its element's metadata and its info. DescribeParameter
 * writes what all types share along with neutral values for the float-only fields, and
 * DescribeFloat then replaces those for a float. Names pass through one decision on translation,
 * expressed as a translator pointer that is null when the text stays as it is.
 */
#include "plugin/Parameters/ParameterDescriptors.h"

#include "DSP/Element/Element.h"
#include "DSP/Element/ElementMetadata.h"
#include "UI/Core/StringTable.h"
#include "plugin/CopyStringToBuffer.h"

namespace
{

using Type = ElementParam::Type;

bool HasFlag(const ElementParam& param, const DSP::ElementMetadata& metadata)
{
    if (param.type == Type::Float)
        return metadata.GetFloatParamFlag(param.index);
    return param.type == Type::Bool ? metadata.GetBoolParamFlag(param.index) : metadata.GetUIntParamFlag(param.index);
}

checked_uint ExtraValue(const ElementParam& param, const DSP::ElementMetadata& metadata)
{
    if (param.type == Type::Float)
        return metadata.GetFloatParamExtraValue(param.index);
    return param.type == Type::Bool ? metadata.GetBoolParamExtraValue(param.index)
                                    : metadata.GetUIntParamExtraValue(param.index);
}

String Translated(const String& text, const Util::StringTable* pTranslator)
{
    // A null translator returns the text unchanged.
    return pTranslator ? pTranslator->Translate(text, "") : text;
}

/// Empty unless every value of the choice has a name.
String JoinValueNames(const ElementParam& param, const Util::StringTable* pTranslator)
{
    const DSP::ElementParamInfo info = param.GetInfo();
    // Names are asked for by distance from the minimum, both ends included: a range of 2 to 5 has
    // a span of 3 and asks for names 0, 1, 2 and 3.
    const float span = info.maximum - info.minimum;

    std::vector<String> names;
    for (uint32_t value = 0; static_cast<float>(value) <= span; ++value)
    {
        // Zeroed, and the call is offered one byte less than its size, so the last byte stays as a
        // terminator.
        char name[sizeof ParameterDescriptor::valueNames] = {};
        param.pElement->GetMetadata()->GetUIntParamValueName(param.index, value, sizeof name - 1, name);
        // Without a translator, one missing name drops the whole list. A name is known only by its
        // place between the tabs.
        if (!pTranslator && name[0] == '\0')
            return "";
        names.push_back(Translated(name, pTranslator));
    }
    return String::Join("\t", names);
}

void DescribeFloat(const ElementParam& param, const DSP::ElementMetadata& metadata, ParameterDescriptor& descriptor)
{
    metadata.GetFloatParamSecondName(param.index, sizeof descriptor.secondName, descriptor.secondName);
    descriptor.secondFlag = metadata.GetFloatParamSecondFlag(param.index);
    // The unit is an offset from FRACTAVO_UNIT_FIRST, so 0 gives that unit itself. From kNoUnit
    // on, the FRACTAVO_UNIT_NONE set by the caller stays.
    if (const uint32_t unit = metadata.GetFloatParamUnit(param.index); unit < DSP::ElementMetadata::kNoUnit)
        descriptor.unit = FRACTAVO_UNIT_FIRST + unit;
}

} // namespace

void DescribeParameter(const ElementParam& param, const Util::StringTable* pStringTable,
                       ParameterDescriptor& descriptor)
{
    const DSP::ElementMetadata& metadata = *param.pElement->GetMetadata();
    const DSP::ElementParamInfo info = param.GetInfo();
    const bool flag = HasFlag(param, metadata);
    // The parameter's flag, a table and a language other than English are all needed before
    // anything is translated.
    const bool translate = flag && pStringTable && pStringTable->GetLanguage() != Language::LanguageIndex::English;
    const Util::StringTable* pTranslator = translate ? pStringTable : nullptr;

    CopyStringToBuffer(descriptor.reserved, "");
    CopyStringToBuffer(descriptor.name, Translated(metadata.GetParamName(param.type, param.index), pTranslator));
    CopyStringToBuffer(descriptor.secondName, "");
    CopyStringToBuffer(descriptor.valueNames, param.type == Type::UInt ? JoinValueNames(param, pTranslator) : "");
    descriptor.type = static_cast<uint32_t>(param.type);
    descriptor.persistence = static_cast<uint32_t>(info.persistence);
    descriptor.flag = descriptor.flagCopy = flag;
    descriptor.reserved2 = 0;
    // Tells only whether an extra value exists; the value itself is not passed on.
    descriptor.numberSet = ExtraValue(param, metadata).IsValid();
    descriptor.minimum = info.minimum;
    descriptor.maximum = info.maximum;
    descriptor.defaultValue = info.defaultValue;
    descriptor.secondFlag = false;
    descriptor.unit = FRACTAVO_UNIT_NONE;
    // Must follow the neutral values above, which would otherwise wipe out the float's second
    // name, second flag and unit.
    if (param.type == Type::Float)
        DescribeFloat(param, metadata, descriptor);
}
