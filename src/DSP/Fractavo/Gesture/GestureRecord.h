#pragma once

#include "DSP/Element/ElementParamInfo.h"
#include "DSP/Fractavo/Gesture/ElementParamValues.h"
#include "DSP/Fractavo/Gesture/LengthSnapshot.h"
#include "DSP/Fractavo/Gesture/Parameters.h"
#include "Util/Text/String.h"

namespace DSP::Fractavo
{

/// A bank has one gesture slot for every MIDI note.
inline constexpr std::uint32_t kSlotCount = kMidiNoteCount;

/// Names one parameter of a gesture.
struct GestureParamAddress
{
    ElementType elementType = ElementType::Stutter;
    std::uint32_t element = 0;
    ElementParamInfo::Type paramType = ElementParamInfo::Type::Float;
    std::uint32_t param = 0;

    bool operator==(const GestureParamAddress&) const = default;
};

/// All that shapes a gesture's sound. Both sets of lanes are kept whatever the type. Copying makes no heap call.
struct GestureSettings
{
    /// Null for an element that does not exist.
    ElementParamValues* GetLane(ElementType elementType, std::uint32_t element);
    const ElementParamValues* GetLane(ElementType elementType, std::uint32_t element) const;

    /// As ElementParamValues::Get and Set, which see.
    checked_float GetParam(const GestureParamAddress& address) const;
    bool SetParam(const GestureParamAddress& address, float value);

    bool operator==(const GestureSettings&) const = default;

    KeyType type = KeyType::Empty;
    std::array<ElementParamValues, StutterElement::Count> stutterLanes;
    LengthSnapshot lengths;
    std::array<ElementParamValues, GeneratorElement::Count> generatorLanes;
};

/// One slot of a bank. It crosses threads only as a copy inside a command, and the audio side never touches its name.
struct GestureRecord : GestureSettings
{
    const String& GetName() const { return name; }
    void SetName(const String& newName) { name = newName; }

    bool operator==(const GestureRecord&) const = default;

    String name;
};

} // namespace DSP::Fractavo
