/*
 * Runs an operation over every registered element in list order, and puts a rebuilt element into
 * the slot of its predecessor, so that the order of parameters and state sections survives a
 * rebuild.
 */
#include "plugin/TransformBase.h"

#include "DSP/Element/Element.h"

#include <algorithm>

namespace DSP
{

void PluginCoreDSPSet::RegisterElement(const Element* pOld, Element* pNew)
{
    // If `pOld` is set but not listed, the list stays as it is and `pNew` is not added.
    if (!pOld)
        m_elements.push_back(pNew);
    else if (const auto place = std::ranges::find(m_elements, pOld); place != m_elements.end())
        *place = pNew;
}

void PluginCoreDSPSet::Idle() const
{
    for (Element* pElement : m_elements)
        pElement->Idle();
}

void PluginCoreDSPSet::SyncParamsToUI() const
{
    for (Element* pElement : m_elements)
        pElement->SyncParamsToUI();
}

void TransformBase::Reset()
{
    for (Element* pElement : GetDSPSet()->GetElements())
        pElement->Reset();
    OnReset();
}

const String& TransformBase::GetText() const
{
    // Static, because the caller gets a reference that outlives the call.
    static const String empty("");
    return empty;
}

} // namespace DSP
