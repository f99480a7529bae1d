/*
 * Measures how many bytes a property value takes in a file and reads single array items, answering
 * zero for a bad index or a type that does not match.
 */
#include "DSP/Fractavo/Legacy/PropertyTreeValue.h"

namespace DSP::Fractavo
{
namespace
{

template <class Item>
Item ItemOrZero(const std::vector<Item>& items, std::int32_t index)
{
    return index >= 0 && index < std::ssize(items) ? items[static_cast<std::size_t>(index)] : Item{};
}

std::size_t PayloadSize(const PropertyTreeValue& value)
{
    using enum PropertyTreeValue::Type;
    constexpr std::size_t kWordSize = sizeof(std::uint32_t);
    switch (value.type)
    {
    case Text:
        // The closing zero counts too, so an empty text takes one byte.
        return value.text.size() + 1;
    case FloatArray:
        // One word is counted on top of the items: three floats take 16 bytes, and an empty array
        // still takes 4.
        return kWordSize * (1 + value.floats.size());
    case IntArray:
        return kWordSize * (1 + value.ints.size());
    default:
        return kWordSize;
    }
}

} // namespace

std::int32_t PropertyTreeValue::GetIntItem(std::int32_t index) const
{
    return type == Type::IntArray ? ItemOrZero(ints, index) : 0;
}

float PropertyTreeValue::GetFloatItem(std::int32_t index) const
{
    return type == Type::FloatArray ? ItemOrZero(floats, index) : 0.0f;
}

std::uint32_t PropertyTreeValue::GetSize() const
{
    return kHeadSize + static_cast<std::uint32_t>(PayloadSize(*this));
}

} // namespace DSP::Fractavo
