/*
 * Puts an object between a signal and its receiver: the source's signal runs a slot of the proxy,
 * which sends the proxy's own signal with the bound values. The constructors store those values
 * first and then have Interpose make both connections, with the pair of signatures that fits them.
 * Proxies that also carry the signal's own value get there through Attach, which builds the
 * signatures from the name of the value's type.
 */
#include "Util/Object/SignalProxy.h"

namespace Util
{
namespace
{

constexpr const char* kProxyName = "SignalProxy";

void Interpose(Object* proxy, const ProxyRoute& route, const String& slot, const String& signal)
{
    route.source->AddChild(proxy);
    Object::Connect(route.source, route.signal, proxy, slot.GetCString());
    Object::Connect(proxy, signal.GetCString(), route.receiver, route.member);
}

} // namespace

SignalProxy::SignalProxy(Object* source, const char* signal, Object* receiver, const char* member, bool value)
    : Object(kProxyName), m_bValue(value)
{
    Interpose(this, {source, signal, receiver, member}, "1slotProxyBool()", "2sigProxy(bool)");
}

SignalProxy::SignalProxy(const ProxyRoute& route, uint id) : Object(kProxyName), m_uID(id)
{
    Interpose(this, route, "1slotProxyUInt()", "2sigProxy(uint)");
}

SignalProxy::SignalProxy(const ProxyRoute& route, void* instance, uint id)
    : Object(kProxyName), m_uID(id), m_pInstance(instance)
{
    Interpose(this, route, "1slotProxyInstanceUInt()", "2sigProxy(void*,uint)");
}

SignalProxy::SignalProxy(const ProxyRoute& route, void* instance, bool value)
    : Object(kProxyName), m_bValue(value), m_pInstance(instance)
{
    Interpose(this, route, "1slotProxyInstanceBool()", "2sigProxy(void*,bool)");
}

ValueSignalProxy::ValueSignalProxy(void* instance, uint id) : Object(kProxyName), m_pInstance(instance), m_uID(id) {}

// For "bool" and a null instance this joins slotProxy(bool) to sigProxy(uint,bool); with an
// instance it joins slotProxyInstance(bool) to sigProxy(void*,uint,bool). The type name must be
// spelled as in the subclass's signatures, "const String&" included, because members are found by
// text.
void ValueSignalProxy::Attach(const ProxyRoute& route, const char* valueType)
{
    const String slot = m_pInstance ? "1slotProxyInstance(%1)" : "1slotProxy(%1)";
    const String signal = m_pInstance ? "2sigProxy(void*,uint,%1)" : "2sigProxy(uint,%1)";
    Interpose(this, route, slot.Arg(valueType), signal.Arg(valueType));
}

SignalProxyBool::SignalProxyBool(const ProxyRoute& route, uint id, void* instance) : ValueSignalProxy(instance, id)
{
    Attach(route, "bool");
}

SignalProxyFloat::SignalProxyFloat(const ProxyRoute& route, uint id, void* instance) : ValueSignalProxy(instance, id)
{
    Attach(route, "float");
}

SignalProxyUInt::SignalProxyUInt(const ProxyRoute& route, uint id, void* instance) : ValueSignalProxy(instance, id)
{
    Attach(route, "uint");
}

SignalProxyString::SignalProxyString(const ProxyRoute& route, uint id, void* instance) : ValueSignalProxy(instance, id)
{
    Attach(route, "const String&");
}

} // namespace Util
