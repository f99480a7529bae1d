/*
 * Connects one of its own signals to the member and emits it at once, so direct receivers have run
 * before the constructor returns.
 */
#include "Util/Object/ObjectInvokeImpl.h"

namespace Util
{

ObjectInvokeImpl::ObjectInvokeImpl(Object* receiver, const char* member) : Object("ObjectInvokeImpl")
{
    Connect(this, "2sig()", receiver, member);
    sig();
}

ObjectInvokeImpl::ObjectInvokeImpl(Object* receiver, const char* member, uint value) : Object("ObjectInvokeImpl - uint")
{
    Connect(this, "2sig(uint)", receiver, member);
    sig(value);
}

} // namespace Util
