#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace DSP::Fractavo
{

/// A named value in a PropertyTree. Only the field that goes with its type means anything.
struct PropertyTreeValue
{
    /// Stored in files.
    enum class Type : std::uint32_t
    {
        Int = 1,
        Float,
        Text,
        FloatArray,
        IntArray
    };

    /// In a file, every name takes this many bytes, its closing zero included.
    static constexpr std::uint32_t kNameSize = 64;
    /// The size, the name and the type, which precede the payload in a file.
    static constexpr std::uint32_t kHeadSize = sizeof(std::uint32_t) + kNameSize + sizeof(Type);

    /// 0 outside the array, and for a value of any other type.
    std::int32_t GetIntItem(std::int32_t index) const;
    float GetFloatItem(std::int32_t index) const;

    /// The bytes that it takes in a file.
    std::uint32_t GetSize() const;

    std::string name;
    Type type = Type::Int;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string text;
    std::vector<float> floats;
    std::vector<std::int32_t> ints;
};

} // namespace DSP::Fractavo
