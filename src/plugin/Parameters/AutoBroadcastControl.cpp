/*
 * Turns a control's edit gestures into notifications to the target, for the bound parameter or one
 * that an override names.
 */
#include "plugin/Parameters/AutoBroadcastControl.h"

#include "plugin/PluginCore.h"

namespace Automation
{

void AutoBroadcastControl::SetParameter(DSP::Element* pElement, DSP::ElementParamInfo::Type type,
                                        const checked_uint& index)
{
    // The index must be valid here.
    m_param = {pElement, type, index.Value()};
}

void AutoBroadcastControl::Report(FractavoEditState state, const ParamOverride& other) const
{
    // An override that holds only an index of 3 keeps the bound element and type.
    const ElementParam param{.pElement = other.pElement ? other.pElement : m_param.pElement,
                             .type = other.type.ValueOr(m_param.type),
                             .index = other.index.ValueOr(m_param.index)};
    if (!m_pTarget || !param.pElement)
        return;

    // Types from Unregistered on have no word to read, so they report 0.
    const bool hasValue = state == FRACTAVO_EDIT_VALUE && param.type < ElementParam::Type::Unregistered;
    m_pTarget->NotifyParameterChanged(param, state, hasValue ? param.ToHost(param.GetWord(DSP::ParamSide::UI)) : 0.0f);
}

} // namespace Automation
