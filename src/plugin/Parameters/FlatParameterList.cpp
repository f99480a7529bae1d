/*
 * Maps host ids to places in the element graph. It stores indices rather than pointers, so each
 * lookup is given the elements.
 */
#include "plugin/Parameters/FlatParameterList.h"

#include "Util/System/Contract.h"

void FlatParameterList::Build(std::span<DSP::Element* const> elements)
{
    // An element with two floats and a bool takes ids 0 to 2; the first float of the next one gets
    // id 3.
    m_ids.clear();
    for (uint32_t elementIndex = 0; elementIndex < elements.size(); ++elementIndex)
    {
        for (const ElementParam& param : ElementParam::AllOf(*elements[elementIndex]))
            m_ids.push_back({elementIndex, param.type, param.index});
    }
}

ElementParam FlatParameterList::Resolve(uint32_t id, std::span<DSP::Element* const> elements) const
{
    FRACTAVO_EXPECT(id < m_ids.size() && m_ids[id].elementIndex < elements.size());
    const FlatParamId& place = m_ids[id];
    return {elements[place.elementIndex], place.type, place.index};
}

checked_uint FlatParameterList::IdOf(const ElementParam& param, std::span<DSP::Element* const> elements) const
{
    for (uint32_t id = 0; id < m_ids.size(); ++id)
    {
        // Equality includes the element's pointer, so equal indices in another element do not
        // match.
        if (Resolve(id, elements) == param)
            return id;
    }
    return {};
}
