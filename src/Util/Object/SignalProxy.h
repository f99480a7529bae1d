#pragma once

#include "Util/Object/Object.h"

namespace Util
{

/// The way that a proxy's signal takes. A proxy is made with `new` and belongs to its source from then on.
struct ProxyRoute
{
    Object* source;
    const char* signal;
    Object* receiver;
    const char* member;
};

/// Passes a signal on with bound values in place of its arguments, so that one slot can tell its sources apart:
///
///     new SignalProxy(button, "2sigRightClicked()", this, "1slotCycle(bool)", false);
class SignalProxy : public Object
{
    OBJECT(Util::SignalProxy, Object);

public:
    SignalProxy(Object* source, const char* signal, Object* receiver, const char* member, bool value);
    SignalProxy(const ProxyRoute& route, uint id);
    SignalProxy(const ProxyRoute& route, void* instance, uint id);
    SignalProxy(const ProxyRoute& route, void* instance, bool value);

    SIGNAL(sigProxy, uint uID);
    SIGNAL(sigProxy, bool bID);
    SIGNAL(sigProxy, void* pInstance, uint uID);
    SIGNAL(sigProxy, void* pInstance, bool bID);

    SLOT(slotProxyUInt) { sigProxy(m_uID); }
    SLOT(slotProxyBool) { sigProxy(m_bValue); }
    SLOT(slotProxyInstanceUInt) { sigProxy(m_pInstance, m_uID); }
    SLOT(slotProxyInstanceBool) { sigProxy(m_pInstance, m_bValue); }

private:
    uint m_uID = 0;
    bool m_bValue = false;
    void* m_pInstance = nullptr;
};

/// Passes a signal's value on behind a bound id, or behind a bound instance and id.
class ValueSignalProxy : public Object
{
protected:
    ValueSignalProxy(void* instance, uint id);

    /// Belongs in the constructor of the subclass, whose members it connects. Binds the instance unless that is null.
    void Attach(const ProxyRoute& route, const char* valueType);

    void* m_pInstance;
    uint m_uID;
};

class SignalProxyBool : public ValueSignalProxy
{
    OBJECT(Util::SignalProxyBool, Object);

public:
    SignalProxyBool(const ProxyRoute& route, uint id, void* instance = nullptr);

    SIGNAL(sigProxy, uint uID, bool);
    SIGNAL(sigProxy, void* pInstance, uint uID, bool);
    SLOT(slotProxy, bool fValue) { sigProxy(m_uID, fValue); }
    SLOT(slotProxyInstance, bool fValue) { sigProxy(m_pInstance, m_uID, fValue); }
};

class SignalProxyFloat : public ValueSignalProxy
{
    OBJECT(Util::SignalProxyFloat, Object);

public:
    SignalProxyFloat(const ProxyRoute& route, uint id, void* instance = nullptr);

    SIGNAL(sigProxy, uint uID, float);
    SIGNAL(sigProxy, void* pInstance, uint uID, float);
    SLOT(slotProxy, float fValue) { sigProxy(m_uID, fValue); }
    SLOT(slotProxyInstance, float fValue) { sigProxy(m_pInstance, m_uID, fValue); }
};

class SignalProxyUInt : public ValueSignalProxy
{
    OBJECT(Util::SignalProxyUInt, Object);

public:
    SignalProxyUInt(const ProxyRoute& route, uint id, void* instance = nullptr);

    SIGNAL(sigProxy, uint uID, uint);
    SIGNAL(sigProxy, void* pInstance, uint uID, uint);
    SLOT(slotProxy, uint uValue) { sigProxy(m_uID, uValue); }
    SLOT(slotProxyInstance, uint uValue) { sigProxy(m_pInstance, m_uID, uValue); }
};

class SignalProxyString : public ValueSignalProxy
{
    OBJECT(Util::SignalProxyString, Object);

public:
    SignalProxyString(const ProxyRoute& route, uint id, void* instance = nullptr);

    SIGNAL(sigProxy, uint uID, const String& str);
    SIGNAL(sigProxy, void* pInstance, uint uID, const String& str);
    SLOT(slotProxy, const String& str) { sigProxy(m_uID, str); }
    SLOT(slotProxyInstance, const String& str) { sigProxy(m_pInstance, m_uID, str); }
};

} // namespace Util
