/*
 * Keeps a tree of named values in memory and finds, adds, merges and clears its entries. Lookups
 * shorten the name as it would be stored and then search the list from the front, so long names
 * that agree in the part that counts are one entry. The setters find or append a value and then
 * fill it, and the GetOrCreate methods use them only when nothing is found. Each entry has its own
 * allocation, which keeps references good while the lists grow.
 */
#include "DSP/Fractavo/Legacy/PropertyTree.h"

#include <algorithm>

namespace DSP::Fractavo
{
namespace
{

using Type = PropertyTreeValue::Type;

// Without a zero byte, find gives npos and the whole text is kept.
std::string_view UpToZero(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

// One byte of the name field is left for the closing zero. The result is a view into the caller's
// text and lives no longer than that.
std::string_view AsStored(std::string_view name)
{
    return UpToZero(name.substr(0, PropertyTreeValue::kNameSize - 1));
}

// The members passed as nameOf are applied through the unique_ptr, which std::invoke sees through,
// so one search serves nodes and values.
template <class Entry, class NameOf>
Entry* FindNamed(const std::vector<std::unique_ptr<Entry>>& entries, std::string_view name, NameOf nameOf)
{
    const auto found = std::ranges::find(entries, AsStored(name), nameOf);
    return found == entries.end() ? nullptr : found->get();
}

} // namespace

PropertyTree::PropertyTree() : m_name(kRootName) {}

PropertyTree& PropertyTree::GetOrCreateChild(std::string_view name)
{
    if (PropertyTree* pChild = FindChild(name))
        return *pChild;

    PropertyTree& child = *m_children.emplace_back(std::make_unique<PropertyTree>());
    child.m_name = AsStored(name);
    child.m_pParent = this;
    return child;
}

PropertyTree* PropertyTree::FindChild(std::string_view name) const
{
    return FindNamed(m_children, name, &PropertyTree::m_name);
}

PropertyTreeValue* PropertyTree::FindValue(std::string_view name) const
{
    return FindNamed(m_values, name, &PropertyTreeValue::name);
}

// Changes only the type. Items or text of an earlier type stay in their own member, so the caller
// has to fill the one that belongs to the new type.
PropertyTreeValue& PropertyTree::MakeValue(std::string_view name, Type type)
{
    PropertyTreeValue* pValue = FindValue(name);
    if (!pValue)
    {
        pValue = m_values.emplace_back(std::make_unique<PropertyTreeValue>()).get();
        pValue->name = AsStored(name);
    }
    pValue->type = type;
    return *pValue;
}

PropertyTreeValue& PropertyTree::SetInt(std::string_view name, std::int32_t value)
{
    PropertyTreeValue& stored = MakeValue(name, Type::Int);
    stored.intValue = value;
    return stored;
}

PropertyTreeValue& PropertyTree::SetFloat(std::string_view name, float value)
{
    PropertyTreeValue& stored = MakeValue(name, Type::Float);
    stored.floatValue = value;
    return stored;
}

PropertyTreeValue& PropertyTree::SetString(std::string_view name, std::string_view text)
{
    PropertyTreeValue& stored = MakeValue(name, Type::Text);
    // The file form ends a text at its first zero byte, so anything behind one would not come back
    // from a file.
    stored.text = UpToZero(text);
    return stored;
}

// The arrays are built anew, since the items may be the value's own.
PropertyTreeValue& PropertyTree::SetFloatArray(std::string_view name, std::span<const float> items)
{
    PropertyTreeValue& stored = MakeValue(name, Type::FloatArray);
    stored.floats = std::vector(items.begin(), items.end());
    return stored;
}

PropertyTreeValue& PropertyTree::SetIntArray(std::string_view name, std::span<const std::int32_t> items)
{
    PropertyTreeValue& stored = MakeValue(name, Type::IntArray);
    stored.ints = std::vector(items.begin(), items.end());
    return stored;
}

// The fallback becomes part of the tree, so it counts in GetSize and would be written to a file
// from then on.
PropertyTreeValue& PropertyTree::GetOrCreateInt(std::string_view name, std::int32_t fallback)
{
    PropertyTreeValue* pValue = FindValue(name);
    return pValue ? *pValue : SetInt(name, fallback);
}

PropertyTreeValue& PropertyTree::GetOrCreateFloat(std::string_view name, float fallback)
{
    PropertyTreeValue* pValue = FindValue(name);
    return pValue ? *pValue : SetFloat(name, fallback);
}

PropertyTreeValue& PropertyTree::GetOrCreateString(std::string_view name, std::string_view fallback)
{
    PropertyTreeValue* pValue = FindValue(name);
    return pValue ? *pValue : SetString(name, fallback);
}

PropertyTreeValue& PropertyTree::GetOrCreateFloatArray(std::string_view name, std::span<const float> fallback)
{
    PropertyTreeValue* pValue = FindValue(name);
    return pValue ? *pValue : SetFloatArray(name, fallback);
}

PropertyTreeValue& PropertyTree::GetOrCreateIntArray(std::string_view name, std::span<const std::int32_t> fallback)
{
    PropertyTreeValue* pValue = FindValue(name);
    return pValue ? *pValue : SetIntArray(name, fallback);
}

void PropertyTree::CopyValue(const PropertyTreeValue& source)
{
    switch (source.type)
    {
    case Type::Int:
        SetInt(source.name, source.intValue);
        break;
    case Type::Float:
        SetFloat(source.name, source.floatValue);
        break;
    case Type::Text:
        SetString(source.name, source.text);
        break;
    case Type::FloatArray:
        SetFloatArray(source.name, source.floats);
        break;
    case Type::IntArray:
        SetIntArray(source.name, source.ints);
        break;
    }
}

// Entries with the same name are overwritten or descended into, new ones go to the end, and those
// that only this node has remain.
void PropertyTree::CopyFrom(const PropertyTree& source)
{
    for (const auto& pValue : source.m_values)
        CopyValue(*pValue);
    for (const auto& pChild : source.m_children)
        GetOrCreateChild(pChild->m_name).CopyFrom(*pChild);
}

// Pointers and references to values are dangling after this, while those to nodes can still be
// used.
void PropertyTree::ClearValues()
{
    m_values.clear();
    for (const auto& pChild : m_children)
        pChild->ClearValues();
}

} // namespace DSP::Fractavo
