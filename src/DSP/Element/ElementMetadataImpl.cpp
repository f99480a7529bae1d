/*
 * Stores what an element registers about its parameters in one table per parameter type, and
 * answers lookups from there. A table is first sized with its count, then filled by index; setters
 * and getters reach it through Table and Describe, neither of which checks the type or the index.
 * Getters that fill a buffer pass their text to CopyName, which cuts it to fit. Nothing here takes
 * a lock, so filling must not overlap with reading.
 */
#include "DSP/Element/ElementMetadataImpl.h"

#include <cstring>

namespace DSP
{
namespace
{

using Type = ElementParamInfo::Type;

} // namespace

// Works on a copy, so that the stored name stays whole for later callers. With a size of 8, the
// nine bytes of "Frequency" are truncated to 7 and the NUL takes the eighth.
void ElementMetadataImpl::CopyName(const String& name, std::uint32_t size, char* buffer)
{
    if (size == 0 || !buffer)
        return;
    String fitting = name;
    // A name exactly as long as the size is cut too, because the NUL needs a byte of its own.
    if (fitting.GetLength() >= size)
        fitting.Truncate(size - 1);
    std::memcpy(buffer, fitting.GetCString(), fitting.GetLength() + 1);
}

void ElementMetadataImpl::SetNumFloatParams(std::uint32_t count)
{
    // Growing keeps the descriptions already there and adds default ones; shrinking drops those at
    // the end.
    Table(Type::Float).resize(count);
}

void ElementMetadataImpl::SetNumBoolParams(std::uint32_t count)
{
    Table(Type::Bool).resize(count);
}

void ElementMetadataImpl::SetNumUIntParams(std::uint32_t count)
{
    Table(Type::UInt).resize(count);
}

void ElementMetadataImpl::SetParamName(Type type, std::uint32_t index, const String& name)
{
    Table(type)[index].name = name;
}

void ElementMetadataImpl::SetFloatParamSecondName(std::uint32_t index, const String& name)
{
    Table(ElementParamInfo::Type::Float)[index].secondName = name;
}

void ElementMetadataImpl::SetUIntParamValueNames(std::uint32_t index, std::span<const char* const> names)
{
    // Replaces the whole list; the position of a name is the value it stands for.
    Table(Type::UInt)[index].valueNames.assign(names.begin(), names.end());
}

const String& ElementMetadataImpl::GetParamName(Type type, std::uint32_t index) const
{
    return Describe(type, index).name;
}

void ElementMetadataImpl::GetFloatParamName(std::uint32_t index, std::uint32_t size, char* buffer) const
{
    CopyName(GetParamName(Type::Float, index), size, buffer);
}

void ElementMetadataImpl::GetBoolParamName(std::uint32_t index, std::uint32_t size, char* buffer) const
{
    CopyName(GetParamName(Type::Bool, index), size, buffer);
}

void ElementMetadataImpl::GetUIntParamName(std::uint32_t index, std::uint32_t size, char* buffer) const
{
    CopyName(GetParamName(Type::UInt, index), size, buffer);
}

bool ElementMetadataImpl::GetFloatParamFlag(std::uint32_t index) const
{
    return Describe(Type::Float, index).flag;
}

bool ElementMetadataImpl::GetBoolParamFlag(std::uint32_t index) const
{
    return Describe(Type::Bool, index).flag;
}

bool ElementMetadataImpl::GetUIntParamFlag(std::uint32_t index) const
{
    return Describe(Type::UInt, index).flag;
}

checked_uint ElementMetadataImpl::GetFloatParamExtraValue(std::uint32_t index) const
{
    return Describe(Type::Float, index).extraValue;
}

checked_uint ElementMetadataImpl::GetBoolParamExtraValue(std::uint32_t index) const
{
    return Describe(Type::Bool, index).extraValue;
}

checked_uint ElementMetadataImpl::GetUIntParamExtraValue(std::uint32_t index) const
{
    return Describe(Type::UInt, index).extraValue;
}

std::uint32_t ElementMetadataImpl::GetFloatParamUnit(std::uint32_t index) const
{
    return UnitOf(Type::Float, index);
}

std::uint32_t ElementMetadataImpl::GetBoolParamUnit(std::uint32_t index) const
{
    return UnitOf(Type::Bool, index);
}

std::uint32_t ElementMetadataImpl::GetUIntParamUnit(std::uint32_t index) const
{
    return UnitOf(Type::UInt, index);
}

void ElementMetadataImpl::GetFloatParamSecondName(std::uint32_t index, std::uint32_t size, char* buffer) const
{
    CopyName(Describe(Type::Float, index).secondName, size, buffer);
}

bool ElementMetadataImpl::GetFloatParamSecondFlag(std::uint32_t index) const
{
    return Describe(Type::Float, index).secondFlag;
}

void ElementMetadataImpl::GetUIntParamValueName(std::uint32_t index, std::uint32_t value, std::uint32_t size,
                                                char* buffer) const
{
    const std::vector<String>& names = Describe(Type::UInt, index).valueNames;
    // The value is checked here although the index is not: with three names, value 3 yields an
    // empty string, so the buffer receives just a NUL.
    CopyName(value < names.size() ? names[value] : String(), size, buffer);
}

std::vector<ElementMetadataImpl::Description>& ElementMetadataImpl::Table(Type type)
{
    return m_tables[static_cast<std::size_t>(type)];
}

const ElementMetadataImpl::Description& ElementMetadataImpl::Describe(Type type, std::uint32_t index) const
{
    return m_tables[static_cast<std::size_t>(type)][index];
}

std::uint32_t ElementMetadataImpl::UnitOf(Type type, std::uint32_t index) const
{
    // An invalid unit is reported as kNoUnit, so callers get a plain number and need no validity
    // check.
    return Describe(type, index).unit.ValueOr(kNoUnit);
}

} // namespace DSP
