/*
 * Moves values between an element's parameter and a control, converting between the stored word
 * and a float on the way. Bind, SetParamValue and UpdateFromParam each end in a different hook,
 * through which the derived control reacts.
 */
#include "editor/Controls/Binding/ElementParamControl.h"

namespace UI
{

void ElementParamControl::Bind(DSP::Element* pElement, const checked_uint& index)
{
    m_pElement = pElement;
    m_uParamIndex = index;
    m_fCachedValue.Invalidate();
    ShowParamValue(GetParamValue());
}

checked_value<std::pair<float, float>> ElementParamControl::GetParamRange() const
{
    if (!HasParam())
        return {};
    const DSP::ElementParamInfo info = Param().GetInfo();
    return std::pair(info.minimum, info.maximum);
}

checked_float ElementParamControl::GetDefaultValue() const
{
    return HasParam() ? checked_float(Param().GetInfo().defaultValue) : checked_float();
}

checked_float ElementParamControl::GetParamValue() const
{
    return HasParam() ? checked_float(Param().ToHost(Param().GetWord(DSP::ParamSide::UI))) : checked_float();
}

// Setting the value already held stops here, so the hook does not run for it. A bound control
// whose type is Unregistered or beyond writes no word, though the hook can still run.
void ElementParamControl::SetParamValue(float fValue)
{
    if (!IsBound() || GetParamValue() == checked_float(fValue))
        return;
    if (HasParam())
        Param().SetWord(DSP::ParamSide::UI, Param().FromHost(fValue));
    OnParamValueSet(fValue);
}

void ElementParamControl::ResetToDefault()
{
    if (HasParam())
        SetParamValue(GetDefaultValue().Value());
}

void ElementParamControl::UpdateFromParam()
{
    if (HasParam())
        ShowValue(GetParamValue().Value());
}

// Answers false when no value was given and none can be read, which leaves nothing to restore.
bool ElementParamControl::CacheValue(const checked_float& value)
{
    m_fCachedValue = value.IsValid() ? value : GetParamValue();
    return m_fCachedValue.IsValid();
}

// The cached value stays after this, so it can be restored again until Bind or CacheValue replaces
// it.
void ElementParamControl::RestoreCachedValue()
{
    if (m_fCachedValue.IsValid())
        SetParamValue(m_fCachedValue.Value());
}

} // namespace UI
