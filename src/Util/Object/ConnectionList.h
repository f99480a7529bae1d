#pragma once

#include "Util/Object/MetaObject.h"

#include <memory>

struct Connection
{
    Object* receiver; ///< Null once the connection is cut.
    std::string_view memberSignature;
    char code;
    unsigned memberIndex;
};

/// The receivers of one signal of one object.
///
/// Slots may change the list while it calls them, or destroy its sender. So an emission shares ownership of the list,
/// and a cut connection keeps its place until the outermost emission is over.
class ConnectionList : public std::enable_shared_from_this<ConnectionList>, noncopyable
{
public:
    bool IsEmpty() const { return m_connections.empty(); }
    void Add(const Connection& connection) { m_connections.push_back(connection); }

    /// The oldest connection that is not cut, or null.
    const Connection* First() const
    {
        for (const Connection& connection : m_connections)
        {
            if (connection.receiver)
                return &connection;
        }
        return nullptr;
    }

    /// Cuts each connection for which `cut` returns true.
    template <class Predicate>
    void CutIf(Predicate cut)
    {
        for (Connection& connection : m_connections)
        {
            if (connection.receiver && cut(connection))
                connection.receiver = nullptr;
        }
        Sweep();
    }

    void Emit(MetaObject::Arguments arguments);

private:
    class Emission;

    void Sweep();

    std::vector<Connection> m_connections;
    unsigned m_uEmissions = 0;
};
