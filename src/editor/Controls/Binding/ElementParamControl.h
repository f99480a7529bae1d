#pragma once

#include "Util/Object/checked_value.h"
#include "plugin/Parameters/ElementParam.h"

#include <utility>

namespace UI
{

/// Binds a control straight to the UI side of an element's parameter, and not to a gesture's. Values are floats
/// whatever the type. While unbound it reads invalid values and ignores writes.
class ElementParamControl
{
public:
    bool IsBound() const { return m_pElement && m_uParamIndex.IsValid(); }
    DSP::ElementParamInfo::Type GetParamType() const { return m_eType; }
    DSP::Element* GetElement() const { return m_pElement; }
    checked_uint GetParamIndex() const { return m_uParamIndex; }

    /// Forgets the cached value.
    void Bind(DSP::Element* pElement, const checked_uint& index);

    /// Minimum and maximum.
    checked_value<std::pair<float, float>> GetParamRange() const;
    checked_float GetDefaultValue() const;
    checked_float GetParamValue() const;
    void SetParamValue(float fValue);
    void ResetToDefault();
    void UpdateFromParam();

    /// Remembers a value, or else the present one, across a temporary change.
    bool CacheValue(const checked_float& value = {});
    void RestoreCachedValue();
    checked_float GetCachedValue() const { return m_fCachedValue; }

protected:
    ElementParamControl(DSP::ElementParamInfo::Type type, DSP::Element* pElement, const checked_uint& index)
        : m_eType(type), m_pElement(pElement), m_uParamIndex(index)
    {}
    ~ElementParamControl() = default;

    /// After Bind.
    virtual void ShowParamValue(const checked_float& value) = 0;
    /// After SetParamValue has changed the parameter.
    virtual void OnParamValueSet(float fValue) = 0;
    /// From UpdateFromParam.
    virtual void ShowValue(float fValue) = 0;

private:
    bool HasParam() const { return IsBound() && m_eType < DSP::ElementParamInfo::Type::Unregistered; }
    ElementParam Param() const { return {m_pElement, m_eType, m_uParamIndex.Value()}; }

    DSP::ElementParamInfo::Type m_eType;
    DSP::Element* m_pElement;
    checked_uint m_uParamIndex;
    checked_float m_fCachedValue;
};

} // namespace UI
