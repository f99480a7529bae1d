#pragma once

#include "Util/Object/ObjectMacros.h"
#include "Util/Text/String.h"

class ConnectionList;

/// The base of everything that sends or receives signals.
///
///     class Knob : public Window
///     {
///         OBJECT(UI::Knob, Window);
///
///     public:
///         SIGNAL(sigTurned, uint uID, float fValue); // emit it by calling sigTurned(m_uID, m_fValue)
///         SLOT(slotReset);                           // define it as void Knob::slotReset()
///         SLOT(slotRename, const String& strName) { m_strLabel = strName; }
///     };
///
///     Object::Connect(knob, "2sigTurned(uint,float)", view, "1slotKnobTouched(uint)");
///
/// A signature is the code ('1' slot, '2' signal), the name and the parameter types as the declaration spells them;
/// only "std::" makes no difference. A receiver takes all of the signal's parameters or the first few.
///
/// Emitting calls the receivers at once, in the order of connection, and allocates nothing. A slot may connect,
/// disconnect, emit, and delete any object, the sender included. An object is used by one thread at a time.
class Object : noncopyable
{
public:
    using Arguments = ::MetaObject::Arguments;

    static constexpr char kSlotCode = '1';
    static constexpr char kSignalCode = '2';

    explicit Object(const String& name = String());
    /// Deletes the children, oldest first, then cuts every connection from and to this object.
    virtual ~Object();

    static const ::MetaObject* StaticMetaObject();
    virtual const ::MetaObject* MetaObject() const;
    const char* ClassName() const;
    bool Inherits(const char* className, ::MetaObject::Scope scope = ::MetaObject::Scope::WithParents) const;

    const String& GetName() const { return m_strName; }
    void SetName(const String& name) { m_strName = name; }

    /// Takes ownership: from now on nobody else may delete `child`.
    void AddChild(Object* child);

    /// False if a signature is unknown or the parameters do not fit; see ConnectFailureLog. Connecting twice calls
    /// twice.
    static bool Connect(Object* sender, const char* signal, Object* receiver, const char* member);
    /// Null stands for any signal, any receiver or any member.
    static void Disconnect(Object* sender, const char* signal = nullptr, Object* receiver = nullptr,
                           const char* member = nullptr);
    /// Drops the blanks that separate no words. Empty unless the text begins with a code.
    static std::string NormalizeSignature(const char* text);

    /// False if the class has no member of that absolute index, or the arguments are too few.
    bool InvokeSignal(unsigned index, Arguments arguments);
    bool InvokeSlot(unsigned index, Arguments arguments);

    /// Null while nothing is connected to the signal.
    ConnectionList* Connections(unsigned signalIndex) const;
    ConnectionList* ConnectionsBySignature(const char* signature) const;
    static void Activate(ConnectionList* connections, Arguments arguments);

protected:
    template <class... Values>
    void Emit(const ::MetaObject* (*declaringClass)(), unsigned localIndex, const Values&... values)
    {
        if (m_connections.empty())
            return;
        const std::array<void*, sizeof...(Values)> arguments{const_cast<Values*>(std::addressof(values))...};
        Activate(Connections(declaringClass()->signalOffset() + localIndex), arguments);
    }

private:
    template <class T>
    friend class WeakGuard;

    static void AddConnection(Object* sender, unsigned signalIndex, Object* receiver, char code, unsigned memberIndex);
    std::weak_ptr<const void> Lifetime() const;

    String m_strName;
    bool m_bDestroying = false;
    std::vector<shared_ptr<ConnectionList>> m_connections; ///< By absolute signal index.
    std::vector<Object*> m_senders;                        ///< One entry for each connection that ends here.
    std::vector<scoped_ptr<Object>> m_ownedChildren;
    mutable shared_ptr<const void> m_pLifetime;
};

/// A pointer that turns null when its object dies. It may be stored and copied.
///
///     const WeakGuard alive(this);
///     sigClicked();
///     if (alive)
///         Invalidate();
///
/// It turns null as ~Object begins, which is after the destructors of the subclasses.
template <class T = Object>
class WeakGuard
{
public:
    WeakGuard() = default;
    WeakGuard(T* object) : m_pObject(object)
    {
        if (object)
            m_lifetime = static_cast<const Object*>(object)->Lifetime();
    }

    T* Get() const { return m_lifetime.expired() ? nullptr : m_pObject; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* m_pObject = nullptr;
    std::weak_ptr<const void> m_lifetime;
};
