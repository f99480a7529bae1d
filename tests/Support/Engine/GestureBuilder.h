#pragma once

#include "DSP/Fractavo/Gesture/GestureRecord.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace Testing
{

/// Builds a gesture from the elements' defaults.
///
///     GestureBuilder::Stutter().Lengths({"1/8", "1/32"}).On(StutterElement::Lowpass)
class GestureBuilder
{
public:
    /// Plain repeats of 1/16 with every effect off: grid 1/8, one bar long, released on the grid.
    static GestureBuilder Stutter();
    /// The same from the defaults of a set of elements that a rig holds. Only the lanes that they fill are switched
    /// off, and only those may be set.
    static GestureBuilder Stutter(const DSP::Fractavo::GestureRecord& defaults);
    static GestureBuilder Generator();
    static GestureBuilder Empty();

    // `element` counts among the generator's elements for a generator, and among the stutter's otherwise.
    GestureBuilder& Float(std::uint32_t element, std::uint32_t param, float value);
    GestureBuilder& Bool(std::uint32_t element, std::uint32_t param, bool value);
    GestureBuilder& Choice(std::uint32_t element, std::uint32_t param, std::uint32_t value);
    GestureBuilder& On(std::uint32_t element) { return Bool(element, DSP::Fractavo::kActiveParam, true); }

    // The parameters of the gesture processor and of the noise element, which come first on their sides.
    GestureBuilder& Bool(std::uint32_t param, bool value) { return Bool(0, param, value); }
    GestureBuilder& Choice(std::uint32_t param, std::uint32_t value) { return Choice(0, param, value); }

    /// As a user would type them. The range runs from the first to the last.
    GestureBuilder& Lengths(std::initializer_list<const char*> lengths);

    const DSP::Fractavo::GestureRecord& Record() const { return m_record; }
    operator const DSP::Fractavo::GestureRecord&() const { return m_record; }

private:
    GestureBuilder(DSP::Fractavo::KeyType type, const DSP::Fractavo::GestureRecord& defaults);
    GestureBuilder& Set(std::uint32_t element, DSP::ElementParamInfo::Type type, std::uint32_t param, float value);

    DSP::Fractavo::GestureRecord m_record;
};

/// 128 slots, of which all but the given ones are empty.
std::vector<DSP::Fractavo::GestureRecord>
MakeBank(std::initializer_list<std::pair<std::uint32_t, DSP::Fractavo::GestureRecord>> gestures);

} // namespace Testing
