#include "UI/Core/Palette.h"

namespace UI
{
namespace
{

template <typename T>
checked_value<T> Find(const std::map<String, T>& values, const String& name)
{
    const auto pEntry = values.find(name);
    if (pEntry == values.end())
        return {};
    return pEntry->second;
}

template <typename T>
void StoreOrErase(std::map<String, T>& values, const String& name, checked_value<T> value)
{
    if (value.IsValid())
        values[name] = value.Value();
    else
        values.erase(name);
}

template <typename T>
void AppendNames(const std::map<String, T>& values, std::vector<String>& names)
{
    for (const auto& [name, value] : values)
        names.push_back(name);
}

} // namespace

void Palette::SetColor(const String& name, uint32_t color)
{
    m_colors[name] = color;
}

bool Palette::HasColor(const String& name) const
{
    return m_colors.contains(name);
}

checked_uint Palette::GetColor(const String& name) const
{
    return Find(m_colors, name);
}

void Palette::GetColorNames(std::vector<String>& names) const
{
    AppendNames(m_colors, names);
}

void Palette::SetAlpha(const String& name, uint8_t alpha)
{
    m_alphas[name] = alpha;
}

bool Palette::HasAlpha(const String& name) const
{
    return m_alphas.contains(name);
}

checked_value<uint8_t> Palette::GetAlpha(const String& name) const
{
    return Find(m_alphas, name);
}

void Palette::GetAlphaNames(std::vector<String>& names) const
{
    AppendNames(m_alphas, names);
}

void Palette::SetBool(const String& name, checked_value<bool> value)
{
    StoreOrErase(m_bools, name, value);
}

bool Palette::HasBool(const String& name) const
{
    return m_bools.contains(name);
}

checked_value<bool> Palette::GetBool(const String& name) const
{
    return Find(m_bools, name);
}

void Palette::GetBoolNames(std::vector<String>& names) const
{
    AppendNames(m_bools, names);
}

void Palette::SetInt(const String& name, checked_value<int> value)
{
    StoreOrErase(m_ints, name, value);
}

bool Palette::HasInt(const String& name) const
{
    return m_ints.contains(name);
}

checked_value<int> Palette::GetInt(const String& name) const
{
    return Find(m_ints, name);
}

void Palette::GetIntNames(std::vector<String>& names) const
{
    AppendNames(m_ints, names);
}

} // namespace UI
