/*
 * Builds gesture records for tests, starting from the defaults that a real top element reports. A
 * factory picks the type and copies the defaults, chained calls then change parameters and
 * lengths, and MakeBank places finished records in slots. A wrong parameter or length is reported
 * as a failed expectation, which does not stop the chain.
 */
#include "Support/Engine/GestureBuilder.h"

#include "DSP/Element/ChannelLayout.h"
#include "DSP/Fractavo/Engine/Fractavo.h"
#include "Support/Element/FakeElementHost.h"

#include <gtest/gtest.h>

namespace Testing
{
namespace
{

using namespace DSP::Fractavo;
using Type = DSP::ElementParamInfo::Type;

const GestureRecord& ElementDefaults()
{
    // The top element is made once, at the first use, and is gone as soon as its defaults are
    // taken; later builders copy the kept record.
    static const GestureRecord defaults = [] {
        FakeElementHost host;
        return Fractavo(nullptr, host, DSP::kMonoLayout, 8000.0f).GetEngine().MakeElementDefaults();
    }();
    return defaults;
}

} // namespace

GestureBuilder::GestureBuilder(KeyType type, const GestureRecord& defaults) : m_record(defaults)
{
    m_record.type = type;
    // Each gesture starts with this single length; a later call to Lengths replaces it rather than
    // adding to it.
    Lengths({"1/16"});
}

GestureBuilder GestureBuilder::Stutter()
{
    return Stutter(ElementDefaults());
}

GestureBuilder GestureBuilder::Stutter(const GestureRecord& defaults)
{
    GestureBuilder builder(KeyType::Stutter, defaults);
    // Switches off the elements after the gesture processor, so that a test hears just the effects
    // it turns on. Elements without bools have no such switch and are passed over.
    for (std::uint32_t element = StutterElement::GestureProcessor + 1; element < StutterElement::Count; ++element)
    {
        if (!defaults.GetLane(ElementType::Stutter, element)->bools.empty())
            builder.Bool(element, kActiveParam, false);
    }
    return builder;
}

GestureBuilder GestureBuilder::Generator()
{
    return GestureBuilder(KeyType::Generator, ElementDefaults());
}

GestureBuilder GestureBuilder::Empty()
{
    return GestureBuilder(KeyType::Empty, ElementDefaults());
}

GestureBuilder& GestureBuilder::Float(std::uint32_t element, std::uint32_t param, float value)
{
    return Set(element, Type::Float, param, value);
}

GestureBuilder& GestureBuilder::Bool(std::uint32_t element, std::uint32_t param, bool value)
{
    return Set(element, Type::Bool, param, value);
}

GestureBuilder& GestureBuilder::Choice(std::uint32_t element, std::uint32_t param, std::uint32_t value)
{
    // Set carries every kind of value as a float, which is exact for whole numbers up to 2^24.
    return Set(element, Type::UInt, param, static_cast<float>(value));
}

GestureBuilder& GestureBuilder::Set(std::uint32_t element, Type type, std::uint32_t param, float value)
{
    // Element numbers count within one side. All types but Generator, Empty included, address the
    // stutter side.
    const ElementType side = m_record.type == KeyType::Generator ? ElementType::Generator : ElementType::Stutter;
    EXPECT_TRUE(m_record.SetParam({side, element, type, param}, value)) << "no such parameter";
    return *this;
}

GestureBuilder& GestureBuilder::Lengths(std::initializer_list<const char*> lengths)
{
    LengthSnapshot& snapshot = m_record.lengths;
    snapshot = {};
    for (const char* text : lengths)
    {
        const checked_value<ZevizevLength> length = ZevizevLength::FromString(text);
        EXPECT_TRUE(length.IsValid()) << text;
        // Follows the item being added, so it ends on the last one: two lengths leave a count of 2
        // and an end index of 1.
        snapshot.endIndex = snapshot.count;
        snapshot.items[snapshot.count++] = length.Value();
    }
    return *this;
}

std::vector<GestureRecord> MakeBank(std::initializer_list<std::pair<std::uint32_t, GestureRecord>> gestures)
{
    std::vector<GestureRecord> bank(kSlotCount, GestureBuilder::Empty());
    // A slot named twice keeps the later gesture. Slots must be below kSlotCount, as the access is
    // unchecked.
    for (const auto& [slot, gesture] : gestures)
        bank[slot] = gesture;
    return bank;
}

} // namespace Testing
