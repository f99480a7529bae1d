#pragma once

#include "DSP/Element/ElementParamInfo.h"
#include "Util/Object/checked_value.h"
#include "Util/Object/noncopyable.h"
#include "Util/Text/String.h"

#include <cstdint>

namespace DSP
{

/// The names, flags and units of an element's parameters. Indexes must lie below the element's counts.
///
/// Names are cut to `size` - 1 bytes at a character boundary and end with a NUL; a size of 0 writes nothing.
class ElementMetadata : noncopyable
{
public:
    static constexpr std::uint32_t kNoUnit = 23;

    virtual ~ElementMetadata() = default;

    /// The whole name, for callers that have no fixed buffer to fill.
    virtual const String& GetParamName(ElementParamInfo::Type type, std::uint32_t index) const = 0;

    virtual void GetFloatParamName(std::uint32_t index, std::uint32_t size, char* buffer) const = 0;
    virtual void GetBoolParamName(std::uint32_t index, std::uint32_t size, char* buffer) const = 0;
    virtual void GetUIntParamName(std::uint32_t index, std::uint32_t size, char* buffer) const = 0;

    virtual bool GetFloatParamFlag(std::uint32_t index) const = 0;
    virtual bool GetBoolParamFlag(std::uint32_t index) const = 0;
    virtual bool GetUIntParamFlag(std::uint32_t index) const = 0;

    virtual checked_uint GetFloatParamExtraValue(std::uint32_t index) const = 0;
    virtual checked_uint GetBoolParamExtraValue(std::uint32_t index) const = 0;
    virtual checked_uint GetUIntParamExtraValue(std::uint32_t index) const = 0;
    virtual checked_uint GetExtraValue() const = 0;

    virtual std::uint32_t GetFloatParamUnit(std::uint32_t index) const = 0;
    virtual std::uint32_t GetBoolParamUnit(std::uint32_t index) const = 0;
    virtual std::uint32_t GetUIntParamUnit(std::uint32_t index) const = 0;

    virtual void GetFloatParamSecondName(std::uint32_t index, std::uint32_t size, char* buffer) const = 0;
    virtual bool GetFloatParamSecondFlag(std::uint32_t index) const = 0;

    /// A value without a name gives the empty text.
    virtual void GetUIntParamValueName(std::uint32_t index, std::uint32_t value, std::uint32_t size,
                                       char* buffer) const = 0;
};

} // namespace DSP
