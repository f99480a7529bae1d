#pragma once

#include "Util/Object/Object.h"

namespace Util
{

/// Calls a member by its signature while it is constructed: `ObjectInvokeImpl(window, "1slotClose()");`
/// If the receiver has no such member, nothing happens.
class ObjectInvokeImpl : public Object
{
    OBJECT(Util::ObjectInvokeImpl, Object);

public:
    ObjectInvokeImpl(Object* receiver, const char* member);
    /// For a member that takes a uint, or nothing.
    ObjectInvokeImpl(Object* receiver, const char* member, uint value);

    SIGNAL(sig);
    SIGNAL(sig, uint uVal);
    SIGNAL(sig, uint uVal, uint uVal2);
    SIGNAL(sig, bool bVal);
    SIGNAL(sig, float fVal);
};

} // namespace Util
