/*
 * Turns a preset into XML text and back through a TinyXML tree. Writing walks the slots, then the
 * engine's elements, then each lane, and leaves out empty slots and values equal to the defaults.
 * Reading runs the other way: each record starts as a copy of the defaults and the stored values
 * are laid over it, so both directions need the same defaults for a gesture to come back
 * unchanged. The first reader that finds damage returns false, and that ends the whole read.
 */
#include "Model/Storage/PresetDocument.h"

#include "DSP/Element/ElementImpl.h"
#include "DSP/Fractavo/Engine/GestureEngine.h"
#include "Model/Storage/FormatVersion.h"
#include "Model/Storage/RecordCheck.h"
#include "Model/Storage/XmlText.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>

namespace Model
{
namespace
{

using DSP::Fractavo::ElementParamValues;
using DSP::Fractavo::LengthSnapshot;
using ParamType = DSP::ElementParamInfo::Type;

/// By ParamType.
constexpr std::array<std::string_view, 3> kTypeNames = {"Float", "Bool", "UInt"};

ElementType SideOf(const GestureRecord& record)
{
    // An Empty record would count as a stutter here, but callers come with one of the two real
    // types: the writer skips empty slots, and ReadGesture checks the type before it reads a
    // parameter.
    return record.type == KeyType::Generator ? ElementType::Generator : ElementType::Stutter;
}

// Writing

TiXmlElement& AddElement(TiXmlNode& parent, const std::string& name)
{
    // InsertEndChild clones the node it is given, so the reference is to the copy that the parent
    // owns. Attributes have to be set on that copy, and it lives no longer than the tree.
    return *parent.InsertEndChild(TiXmlElement(name))->ToElement();
}

void SetNumber(TiXmlElement& element, const char* name, uint32_t value)
{
    element.SetAttribute(name, static_cast<int>(value));
}

template <class Value>
String ToText(Value value)
{
    // Bools become 0 or 1. Unsigned values above INT32_MAX come out negative, 4294967295 as -1,
    // which UnsignedFromText undoes.
    if constexpr (std::is_same_v<Value, float>)
        return String::FromDouble(value);
    else
        return String::FromInt(static_cast<int>(value));
}

void WriteLengthList(TiXmlElement& list, const LengthSnapshot& lengths)
{
    // NumLengths has to come from the same snapshot as the items, since ReadLengthList refuses
    // more children than it announces and any start or end index that is not below it.
    SetNumber(list, "NumLengths", lengths.count);
    SetNumber(list, "StartIndex", lengths.startIndex);
    SetNumber(list, "EndIndex", lengths.endIndex);
    for (const ZevizevLength& length : lengths.Used())
    {
        TiXmlElement& item = AddElement(list, "Length");
        SetNumber(item, "ZevizevLengthType", static_cast<uint32_t>(length.kind));
        SetNumber(item, "ZevizevLengthRhythmNoteType", length.noteValue.index);
        SetNumber(item, "ZevizevLengthRhythmNoteModifier", length.noteValue.modifier);
        SetNumber(item, "ZevizevLengthMIDINote", length.midiNote);
    }
}

void WriteLane(TiXmlElement& parent, uint32_t element, const ElementParamValues& lane,
               const ElementParamValues& defaults)
{
    // The index starts again at 0 for each of the three types, so a ParamID means something only
    // together with its Type.
    const auto writeChanged = [&](ParamType type, const auto& values, const auto& defaultValues) {
        for (uint32_t index = 0; index < std::min(values.size(), defaultValues.size()); ++index)
        {
            if (values[index] == defaultValues[index])
                continue;
            TiXmlElement& param = AddElement(parent, "Param");
            param.SetAttribute("Type", std::string(kTypeNames[static_cast<size_t>(type)]));
            SetNumber(param, "ElementID", element);
            SetNumber(param, "ParamID", index);
            param.SetAttribute("Value", ToText(values[index]).GetCString());
        }
    };
    writeChanged(ParamType::Float, lane.floats, defaults.floats);
    writeChanged(ParamType::Bool, lane.bools, defaults.bools);
    writeChanged(ParamType::UInt, lane.uints, defaults.uints);
}

void WriteGesture(TiXmlElement& gesture, const GestureRecord& record, const GestureRecord& defaults,
                  const DSP::Fractavo::GestureEngine& engine)
{
    SetNumber(gesture, "Type", static_cast<uint32_t>(record.type));
    gesture.SetAttribute("Name", WithValidCharacters(record.name.View()));
    // ReadGesture demands this list from a stutter and ignores it in a generator, which gets its
    // lengths from the defaults instead.
    if (record.type == KeyType::Stutter)
        WriteLengthList(AddElement(gesture, "LengthList"), record.lengths);

    TiXmlElement& elements = AddElement(gesture, "Elements");
    const ElementType side = SideOf(record);
    // GetElement ends the loop by returning null past the last element. The index is stored as
    // ElementID and alone selects the lane on reading; the tag name is not looked at.
    for (uint32_t index = 0; const DSP::ElementImpl* pElement = engine.GetElement(side, index); ++index)
    {
        // An XML name cannot hold spaces.
        TiXmlElement& child = AddElement(elements, pElement->GetName().Replace(" ", "").GetCString());
        WriteLane(child, index, *record.GetLane(side, index), *defaults.GetLane(side, index));
    }
}

// Reading

const char* TextOf(const TiXmlElement& element, const char* name)
{
    // TinyXML returns null for an absent attribute; the empty text spares each caller that test.
    const char* text = element.Attribute(name);
    return text ? text : "";
}

/// 0 if absent or no number, and invalid if negative.
checked_uint NumberOf(const TiXmlElement& element, const char* name)
{
    // strtol stops at the first character that does not belong to the number, so "12x" reads as
    // 12.
    const long number = std::strtol(TextOf(element, name), nullptr, String::kDecimal);
    return number >= 0 && number <= INT32_MAX ? checked_uint(static_cast<uint32_t>(number)) : checked_uint();
}

checked_uint NumberBelow(uint32_t limit, const TiXmlElement& element, const char* name)
{
    // An absent attribute reads as 0 and so passes whenever the limit is above 0: a gesture
    // without a Note goes to slot 0.
    const checked_uint number = NumberOf(element, name);
    return number.Value() < limit ? number : checked_uint();
}

bool ReadLength(const TiXmlElement& item, ZevizevLength& length)
{
    const checked_uint kind = NumberOf(item, "ZevizevLengthType");
    const checked_uint index = NumberOf(item, "ZevizevLengthRhythmNoteType");
    const checked_uint modifier = NumberOf(item, "ZevizevLengthRhythmNoteModifier");
    const checked_uint midiNote = NumberOf(item, "ZevizevLengthMIDINote");

    // The values are stored before they are judged, as the caller gives up on false. Numbers that
    // are valid but name no existing kind or note value pass here and are replaced later by
    // CheckAndRepair.
    length.kind = ZevizevLength::Kind{kind.Value()};
    length.midiNote = midiNote.Value();
    length.noteValue = {index.Value(), modifier.Value()};
    return kind.IsValid() && index.IsValid() && modifier.IsValid() && midiNote.IsValid();
}

bool ReadLengthList(const TiXmlElement& list, LengthSnapshot& lengths)
{
    // The limit is exclusive, so the + 1 lets a completely full list through.
    lengths.count = NumberBelow(LengthSnapshot::kCapacity + 1, list, "NumLengths").Value();

    uint32_t position = 0;
    for (const TiXmlNode* pNode = list.FirstChild(); pNode; pNode = pNode->NextSibling(), ++position)
    {
        // The position is tested before it indexes the items. Any child that is not an element
        // fails the list, even a comment.
        if (!pNode->ToElement() || position >= lengths.count ||
            !ReadLength(*pNode->ToElement(), lengths.items[position]))
            return false;
    }

    // With three lengths, 0 to 2 are accepted. With none, no index is below the count, so an empty
    // list is refused.
    const checked_uint start = NumberBelow(lengths.count, list, "StartIndex");
    const checked_uint end = NumberBelow(lengths.count, list, "EndIndex");
    lengths.startIndex = start.Value();
    lengths.endIndex = end.Value();
    return start.IsValid() && end.IsValid();
}

/// The writer prints unsigned values as signed numbers, so the largest come back negative: their low 32 bits are
/// the value. A number beyond the range of a 64-bit integer gives 0.
uint32_t UnsignedFromText(float number)
{
    constexpr float kInt64Range = 0x1p63f;
    // The negated comparison also catches NaN, for which every comparison is false. Converting NaN
    // or a number outside the range to an integer would be undefined.
    if (!(std::abs(number) < kInt64Range))
        return 0;
    // Going through the signed type keeps negative input defined: -1 becomes 4294967295, and -2
    // becomes 4294967294.
    return static_cast<uint32_t>(static_cast<int64_t>(number));
}

bool ReadParam(const TiXmlNode& node, GestureRecord& record)
{
    if (!node.ToElement() || node.ValueStr() != "Param")
        return false;

    const TiXmlElement& param = *node.ToElement();
    // The position of the name in the table is the ParamType, so the table must keep the order of
    // that enum.
    const auto* pTypeName = std::ranges::find(kTypeNames, TextOf(param, "Type"));
    const checked_uint element = NumberOf(param, "ElementID");
    const checked_uint index = NumberOf(param, "ParamID");
    if (pTypeName == kTypeNames.end() || !element.IsValid() || !index.IsValid())
        return false;

    const GestureParamAddress address{SideOf(record), element.Value(),
                                      static_cast<ParamType>(pTypeName - kTypeNames.begin()), index.Value()};
    // This has to come before the lane is dereferenced and indexed below, because the address is
    // built from numbers in the document.
    if (!record.GetParam(address).IsValid())
        return false;

    // Unsigned values go straight into their lane once the signed print is undone; the others go
    // through SetParam. A value that is not finite leaves the default in place and does not fail
    // the preset.
    const float value = String(TextOf(param, "Value")).ToFloat();
    if (address.paramType == ParamType::UInt)
        record.GetLane(address.elementType, address.element)->uints[address.param] = UnsignedFromText(value);
    else if (std::isfinite(value))
        record.SetParam(address, value);
    return true;
}

bool ReadGesture(const TiXmlElement& gesture, GestureRecord& record, const GestureRecord& defaults)
{
    // Values missing from the document are thereby the defaults, and nothing remains of an earlier
    // gesture with the same Note. The type must be set before any parameter is read, since SideOf
    // picks the lanes by it.
    record = defaults;
    record.type = KeyType{NumberOf(gesture, "Type").Value()};
    record.name = TextOf(gesture, "Name");
    if (record.type != KeyType::Stutter && record.type != KeyType::Generator)
        return false;

    const TiXmlElement* pLengthList = gesture.FirstChildElement("LengthList");
    if (record.type == KeyType::Stutter && !(pLengthList && ReadLengthList(*pLengthList, record.lengths)))
        return false;

    const TiXmlElement* pElements = gesture.FirstChildElement("Elements");
    if (!pElements)
        return false;
    for (const TiXmlNode* pElement = pElements->FirstChild(); pElement; pElement = pElement->NextSibling())
    {
        for (const TiXmlNode* pParam = pElement->FirstChild(); pParam; pParam = pParam->NextSibling())
        {
            if (!ReadParam(*pParam, record))
                return false;
        }
    }
    return CheckAndRepair(record, defaults);
}

void ReadGlobal(const TiXmlElement& global, Preset& preset)
{
    bool isNumber = false;
    // If the attribute is absent or no number, the preset keeps the position that the caller
    // passed in. Others are clamped, 1.5 to 1.
    const float position = String(TextOf(global, "GlobalFilter")).ToFloat(&isNumber);
    if (isNumber && std::isfinite(position))
        preset.globalFilterPosition = std::clamp(position, 0.0f, 1.0f);
}

} // namespace

std::string WritePresetDocument(const Preset& preset, const GestureRecord& defaults,
                                const DSP::Fractavo::GestureEngine& engine)
{
    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "", "yes"));

    TiXmlElement& root = AddElement(document, "FractavoPreset");
    SetNumber(root, "PresetType", 0);
    SetNumber(root, "PresetVer", kFormatVersion);
    SetNumber(root, "PluginVer", kPluginVersion);
    SetNumber(root, "PluginBuild", kPluginBuild);
    AddElement(root, "Global").SetAttribute("GlobalFilter", ToText(preset.globalFilterPosition.Value()).GetCString());

    for (uint32_t slot = 0; slot < preset.bank.size(); ++slot)
    {
        // The reader gives the defaults to every slot that has no Gesture.
        if (preset.bank[slot].type == KeyType::Empty)
            continue;
        TiXmlElement& gesture = AddElement(root, "Gesture");
        SetNumber(gesture, "Note", slot);
        WriteGesture(gesture, preset.bank[slot], defaults, engine);
    }

    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}

bool ReadPresetDocument(std::string_view text, const GestureRecord& defaults, Preset& preset)
{
    const std::string validText = WithValidCharacters(text);
    // TinyXML recurses into nested elements, so the depth is measured first, without recursion.
    // Both must see the same mended text, or the measure would not hold for what is parsed.
    if (Exceeds(ShapeAsParsed(validText, kPresetLimits), kPresetLimits))
        return false;

    TiXmlDocument document;
    document.Parse(validText.c_str());
    const TiXmlElement* pRoot = document.FirstChildElement();
    // A missing PresetVer reads as 0 and is refused like 10, while 11 and 12 pass. The root's name
    // is not compared.
    if (document.Error() || !pRoot || NumberOf(*pRoot, "PresetVer").Value() < kOldestFormatVersion)
        return false;

    // Up to here a failure leaves the preset untouched; after this it may be partly filled.
    preset.bank.assign(kSlotCount, defaults);
    for (const TiXmlElement* pChild = pRoot->FirstChildElement(); pChild; pChild = pChild->NextSiblingElement())
    {
        if (pChild->ValueStr() == "Global")
        {
            ReadGlobal(*pChild, preset);
        }
        else if (pChild->ValueStr() == "Gesture")
        {
            // If two gestures name the same slot, the later one replaces the earlier completely.
            // Children with other names are passed over.
            const checked_uint slot = NumberBelow(kSlotCount, *pChild, "Note");
            if (!slot.IsValid() || !ReadGesture(*pChild, preset.bank[slot.Value()], defaults))
                return false;
        }
    }
    return true;
}

} // namespace Model
