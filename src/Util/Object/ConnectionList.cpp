/*
 * Delivers a signal while its list may change: cutting a connection just nulls its receiver, and
 * Sweep erases the nulled entries once m_uEmissions is back to zero.
 */
#include "Util/Object/ConnectionList.h"

#include "Util/Object/Object.h"

class ConnectionList::Emission : noncopyable
{
public:
    explicit Emission(ConnectionList& list) : m_pList(list.shared_from_this()) { ++m_pList->m_uEmissions; }

    ~Emission()
    {
        --m_pList->m_uEmissions;
        // If a slot destroyed the sender, m_pList may be the last owner, and it still holds the
        // list here.
        m_pList->Sweep();
    }

private:
    shared_ptr<ConnectionList> m_pList;
};

void ConnectionList::Emit(MetaObject::Arguments arguments)
{
    const Emission emission(*this);

    // By index, because a slot may append: the new receiver is then called in this same emission.
    for (std::size_t i = 0; i < m_connections.size(); ++i)
    {
        // A copy, because a slot that connects can make the vector reallocate during the call.
        const Connection connection = m_connections[i];
        if (!connection.receiver)
            continue;
        if (connection.code == Object::kSignalCode)
            connection.receiver->InvokeSignal(connection.memberIndex, arguments);
        else
            connection.receiver->InvokeSlot(connection.memberIndex, arguments);
    }
}

void ConnectionList::Sweep()
{
    if (m_uEmissions == 0)
        std::erase_if(m_connections, [](const Connection& connection) { return !connection.receiver; });
}
