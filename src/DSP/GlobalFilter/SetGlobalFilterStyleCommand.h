#pragma once

#include "DSP/Element/ElementCommand.h"
#include "DSP/GlobalFilter/GlobalFilter.h"
#include "Util/Object/Object.h"

namespace DSP::GlobalFilter
{

/// Carries a Fractavo::GlobalFilterStyle to the audio side. It is posted to the filter itself.
class SetGlobalFilterStyleCommand final : public Object, public ElementCommand
{
    OBJECT(DSP::GlobalFilter::SetGlobalFilterStyleCommand, Object);

public:
    SetGlobalFilterStyleCommand(GlobalFilter& filter, std::uint32_t style)
        : Object("SetGlobalFilterStyleCommand"), m_filter(filter), m_style(style)
    {}

    bool Execute() override
    {
        m_filter.SetStyle(m_style);
        return false;
    }

private:
    GlobalFilter& m_filter;
    std::uint32_t m_style;
};

} // namespace DSP::GlobalFilter
