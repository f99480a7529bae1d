#pragma once

#include "DSP/Element/ElementParamInfo.h"
#include "Util/Object/checked_value.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace DSP
{
class Element;
}

namespace DSP::Fractavo
{

/// Like a vector, but with its room built in, so that the audio thread can copy it. What does not fit is dropped.
template <class V>
class ParamArray
{
public:
    static constexpr std::uint32_t kCapacity = 50;

    std::uint32_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    V& operator[](std::uint32_t index) { return m_values[index]; }
    const V& operator[](std::uint32_t index) const { return m_values[index]; }
    V* begin() { return m_values.data(); }
    V* end() { return begin() + m_size; }
    const V* begin() const { return m_values.data(); }
    const V* end() const { return begin() + m_size; }

    void clear() { m_size = 0; }

    void push_back(V value)
    {
        if (m_size < kCapacity)
            m_values[m_size++] = value;
    }

    void resize(std::uint32_t size)
    {
        size = std::min(size, kCapacity);
        for (; m_size < size; ++m_size)
            m_values[m_size] = V{};
        m_size = size;
    }

    bool operator==(const ParamArray& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

private:
    std::uint32_t m_size = 0;
    std::array<V, kCapacity> m_values{};
};

/// One lane of a gesture: the values of one element, by parameter index.
struct ElementParamValues
{
    /// One value for each of the element's parameters: its default.
    static ElementParamValues DefaultsOf(const Element& element);

    /// Any value as a float; invalid when the lane does not hold it.
    checked_float Get(ElementParamInfo::Type type, std::uint32_t index) const;

    /// A bool is true above 0, and a choice is truncated. False when the lane does not hold the value.
    bool Set(ElementParamInfo::Type type, std::uint32_t index, float value);

    bool operator==(const ElementParamValues&) const = default;

    ParamArray<float> floats;
    ParamArray<bool> bools;
    ParamArray<std::uint32_t> uints;
};

} // namespace DSP::Fractavo
