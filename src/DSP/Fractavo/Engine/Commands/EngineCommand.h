#pragma once

#include "DSP/Element/ElementCommand.h"
#include "Util/Object/Object.h"

namespace DSP::Fractavo
{

class Fractavo;

/// A command for the top element. It is an Object, so that its UI half can emit signals.
///
///     top.PostCommand(std::make_unique<SetGestureCommand>(top, slot, record));
class EngineCommand : public Object, public ElementCommand
{
protected:
    EngineCommand(const char* name, Fractavo& target) : Object(name), m_target(target) {}

    Fractavo& m_target;
};

} // namespace DSP::Fractavo
