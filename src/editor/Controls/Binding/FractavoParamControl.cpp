/*
 * Reads, writes and resets a gesture parameter through the model's gesture manager while the
 * binding is valid. SetValue does not call ShowValue itself; that happens in Refresh.
 */
#include "editor/Controls/Binding/FractavoParamControl.h"

#include "Model/Fractavo.h"
#include "Model/GestureManager.h"

namespace UI
{

// Follows the model pointer unchecked, so the model must not be null here.
Model::GestureManager& FractavoParamControl::Gestures() const
{
    return *m_pModel->GetGestureManager();
}

checked_float FractavoParamControl::GetValue() const
{
    return IsBound() ? checked_float(Gestures().GetGestureParam(m_binding.Value())) : checked_float();
}

void FractavoParamControl::SetValue(float fValue)
{
    if (IsBound())
        Gestures().SetGestureParam(m_binding.Value(), fValue);
}

void FractavoParamControl::Refresh()
{
    if (IsBound())
        ShowValue(GetValue().Value());
}

void FractavoParamControl::ResetToDefault()
{
    if (IsBound())
        Gestures().ResetGestureParam(m_binding.Value());
}

} // namespace UI
