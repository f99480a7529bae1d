#pragma once

#include "Model/Bank.h"

namespace Model
{
class Fractavo;
class GestureManager;
} // namespace Model

namespace UI
{

using DSP::Fractavo::ElementType;
using DSP::Fractavo::GestureParamAddress;

/// One element of a gesture, from which the addresses of its parameters are made.
struct GestureElement
{
    constexpr GestureParamAddress Float(uint32_t param) const
    {
        return {type, index, DSP::ElementParamInfo::Type::Float, param};
    }
    constexpr GestureParamAddress Bool(uint32_t param) const
    {
        return {type, index, DSP::ElementParamInfo::Type::Bool, param};
    }
    constexpr GestureParamAddress Choice(uint32_t param) const
    {
        return {type, index, DSP::ElementParamInfo::Type::UInt, param};
    }

    ElementType type = ElementType::Stutter;
    uint32_t index = 0;
};

/// Invalid for a control that is bound to nothing.
using ParamBinding = checked_value<GestureParamAddress>;

/// Binds a control to one parameter of whichever gesture is current. The model is the only store: an edit is written
/// there, and the control shows what comes back. Its owner calls Refresh when the gesture changes.
class FractavoParamControl
{
public:
    bool IsBound() const { return m_binding.IsValid(); }
    const ParamBinding& GetBinding() const { return m_binding; }
    Model::Fractavo* GetModel() const { return m_pModel; }

    // While unbound, these do nothing and find nothing.
    virtual checked_float GetValue() const;
    virtual void SetValue(float fValue);
    virtual void Refresh();
    void ResetToDefault();

protected:
    /// The model may be null for a control that is not bound.
    FractavoParamControl(Model::Fractavo* pModel, const ParamBinding& binding) : m_pModel(pModel), m_binding(binding) {}
    ~FractavoParamControl() = default;

    Model::GestureManager& Gestures() const;

    /// Must not write to the model.
    virtual void ShowValue(float fValue) = 0;

private:
    Model::Fractavo* m_pModel;
    ParamBinding m_binding;
};

} // namespace UI
