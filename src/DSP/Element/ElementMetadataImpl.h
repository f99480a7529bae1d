/*
 * Holds the descriptions behind the metadata interface in memory, in one vector per parameter
 * type. The public setters cover counts and names; flags, extra values and units are written
 * through the protected Table, which gives a derived class the whole vector. The counts must be
 * set first, since the methods that take an index expect an entry to exist there.
 */
#pragma once

#include "DSP/Element/ElementMetadata.h"

#include <array>
#include <span>
#include <vector>

namespace DSP
{

/// The metadata that every element owns, filled while the element registers its parameters.
class ElementMetadataImpl : public ElementMetadata
{
public:
    static void CopyName(const String& name, std::uint32_t size, char* buffer);

    void SetNumFloatParams(std::uint32_t count);
    void SetNumBoolParams(std::uint32_t count);
    void SetNumUIntParams(std::uint32_t count);
    void SetParamName(ElementParamInfo::Type type, std::uint32_t index, const String& name);
    void SetFloatParamSecondName(std::uint32_t index, const String& name);
    void SetUIntParamValueNames(std::uint32_t index, std::span<const char* const> names);

    // Returns a reference into the table, which resizing that table can invalidate.
    const String& GetParamName(ElementParamInfo::Type type, std::uint32_t index) const override;
    void GetFloatParamName(std::uint32_t index, std::uint32_t size, char* buffer) const override;
    void GetBoolParamName(std::uint32_t index, std::uint32_t size, char* buffer) const override;
    void GetUIntParamName(std::uint32_t index, std::uint32_t size, char* buffer) const override;

    bool GetFloatParamFlag(std::uint32_t index) const override;
    bool GetBoolParamFlag(std::uint32_t index) const override;
    bool GetUIntParamFlag(std::uint32_t index) const override;

    checked_uint GetFloatParamExtraValue(std::uint32_t index) const override;
    checked_uint GetBoolParamExtraValue(std::uint32_t index) const override;
    checked_uint GetUIntParamExtraValue(std::uint32_t index) const override;
    checked_uint GetExtraValue() const override { return m_extraValue; }

    std::uint32_t GetFloatParamUnit(std::uint32_t index) const override;
    std::uint32_t GetBoolParamUnit(std::uint32_t index) const override;
    std::uint32_t GetUIntParamUnit(std::uint32_t index) const override;

    void GetFloatParamSecondName(std::uint32_t index, std::uint32_t size, char* buffer) const override;
    bool GetFloatParamSecondFlag(std::uint32_t index) const override;
    void GetUIntParamValueName(std::uint32_t index, std::uint32_t value, std::uint32_t size,
                               char* buffer) const override;

protected:
    /// Only a derived class can change anything but the names.
    struct Description
    {
        String name;
        String secondName;
        // Indexed by the value of a UInt parameter; a value past the end has no name.
        std::vector<String> valueNames;
        // Parameters start with this flag set, so a derived class has to act only to clear it.
        bool flag = true;
        bool secondFlag = false;
        checked_uint extraValue;
        checked_uint unit;
    };

    // Unregistered must not be passed here or to Describe, as it lies one past the last table.
    std::vector<Description>& Table(ElementParamInfo::Type type);
    const Description& Describe(ElementParamInfo::Type type, std::uint32_t index) const;

    checked_uint m_extraValue;

private:
    std::uint32_t UnitOf(ElementParamInfo::Type type, std::uint32_t index) const;

    // Unregistered follows the three real types in the enum, so its value, 3, is the number of
    // tables; a new type must be placed before it.
    std::array<std::vector<Description>, static_cast<std::size_t>(ElementParamInfo::Type::Unregistered)> m_tables;
};

} // namespace DSP
