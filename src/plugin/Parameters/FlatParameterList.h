#pragma once

#include "Util/Object/checked_value.h"
#include "plugin/Parameters/ElementParam.h"

#include <span>
#include <vector>

/// The one list of automatable parameters that the host sees: element by element, and within an element its floats,
/// then its bools, then its choices. A host's parameter id is a place in it.
///
/// An id names an element by its index and a parameter by its type and index, so it means the same in every build of
/// the element graph. The list is built once, on the UI thread while the instance is made, and is read-only
/// afterwards: both roles look ids up without a lock.
class FlatParameterList
{
public:
    /// Where a host parameter is found.
    struct FlatParamId
    {
        uint32_t elementIndex;
        ElementParam::Type type;
        uint32_t index;
    };

    void Build(std::span<DSP::Element* const> elements);

    uint32_t Count() const { return static_cast<uint32_t>(m_ids.size()); }

    /// `id` must lie below Count.
    ElementParam Resolve(uint32_t id, std::span<DSP::Element* const> elements) const;

    /// The id of a parameter, invalid for one that the host does not see.
    checked_uint IdOf(const ElementParam& param, std::span<DSP::Element* const> elements) const;

private:
    std::vector<FlatParamId> m_ids;
};
