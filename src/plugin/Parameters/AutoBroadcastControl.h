#pragma once

#include "Util/Object/checked_value.h"
#include "plugin/Parameters/ElementParam.h"

#include <fractavo/fractavo.h>

class PluginCore;

namespace Automation
{

/// Names another parameter than the bound one, field by field.
struct ParamOverride
{
    checked_uint index;
    checked_value<DSP::ElementParamInfo::Type> type;
    DSP::Element* pElement = nullptr;
};

/// Lets a control tell the host about the user's edits of a parameter, so that they can be recorded as automation.
/// Without a target or an element it stays silent. UI thread.
class AutoBroadcastControl
{
public:
    explicit AutoBroadcastControl(PluginCore* pTarget) : m_pTarget(pTarget) {}

    void SetParameter(DSP::Element* pElement, DSP::ElementParamInfo::Type type, const checked_uint& index);

    void BeginEdit(const ParamOverride& other = {}) const { Report(FRACTAVO_EDIT_BEGIN, other); }
    /// Sends the value that the parameter's UI side holds now.
    void BroadcastValue(const ParamOverride& other = {}) const { Report(FRACTAVO_EDIT_VALUE, other); }
    void EndEdit(const ParamOverride& other = {}) const { Report(FRACTAVO_EDIT_END, other); }

private:
    void Report(FractavoEditState state, const ParamOverride& other) const;

    PluginCore* m_pTarget;
    ElementParam m_param{.type = DSP::ElementParamInfo::Type::Float};
};

} // namespace Automation
