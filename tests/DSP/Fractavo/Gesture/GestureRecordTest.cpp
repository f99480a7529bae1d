/*
 * Checks that reads and writes by address stay inside the values a lane holds, and that the lane's
 * arrays stop growing at a fixed capacity.
 */
#include "DSP/Fractavo/Gesture/GestureRecord.h"

#include <gtest/gtest.h>

namespace DSP::Fractavo
{
namespace
{

using Type = ElementParamInfo::Type;

TEST(GestureRecord, AddressesReachOnlyWhatALaneHolds)
{
    GestureRecord record;
    record.generatorLanes[GeneratorElement::Noise].uints.resize(2);
    record.generatorLanes[GeneratorElement::Noise].bools.resize(1);

    const GestureParamAddress choice = {ElementType::Generator, GeneratorElement::Noise, Type::UInt, 1};
    const GestureParamAddress flag = {ElementType::Generator, GeneratorElement::Noise, Type::Bool, 0};
    // A value is converted to the slot's type on the way in: 3.7 is cut to 3, and 0.2 becomes
    // true, which reads back as 1.
    EXPECT_TRUE(record.SetParam(choice, 3.7f) && record.SetParam(flag, 0.2f));
    EXPECT_EQ(record.GetParam(choice).Value(), 3.0f);
    EXPECT_EQ(record.GetParam(flag).Value(), 1.0f);

    // Each address breaks one part: an index one past the end, no registered type, an element past
    // the last, an element type of 2.
    const GestureParamAddress outside[] = {{ElementType::Generator, GeneratorElement::Noise, Type::UInt, 2},
                                           {ElementType::Generator, GeneratorElement::Noise, Type::Unregistered, 0},
                                           {ElementType::Generator, GeneratorElement::Count, Type::UInt, 0},
                                           {ElementType{2}, GeneratorElement::Noise, Type::UInt, 0}};
    for (const GestureParamAddress& address : outside)
        EXPECT_FALSE(record.SetParam(address, 1.0f) || record.GetParam(address).IsValid());
}

TEST(GestureRecord, ALaneDropsWhatItHasNoRoomFor)
{
    ParamArray<float> floats;
    for (int i = 0; i < 60; ++i)
        floats.push_back(1.0f);
    EXPECT_EQ(floats.size(), ParamArray<float>::kCapacity);

    floats.resize(1);
    // Growing again must write zeros: slot 1 held 1.0 before the array shrank.
    floats.resize(1000);
    EXPECT_EQ(floats.size(), ParamArray<float>::kCapacity);
    EXPECT_EQ(floats[1], 0.0f);
}

} // namespace
} // namespace DSP::Fractavo
