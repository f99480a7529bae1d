#pragma once

#include "UI/Native/Cursor.h"
#include "UI/Native/X11/Server/Connection.h"

#include <map>

namespace UI::Native::X11
{

/// The server's cursors for the toolkit's, each made on first use. They go with the connection.
class CursorCache : noncopyable
{
public:
    explicit CursorCache(const Connection& connection) : m_connection(connection) {}

    XID Get(const Cursor& cursor);
    /// From pixels that are not premultiplied. It is not kept: the caller frees it.
    XID Create(ConstPixelView pixels, const Point& hotSpot) const;

private:
    XID Load(CursorType type) const;

    const Connection& m_connection;
    std::map<std::pair<CursorType, const CursorImage*>, XID> m_cursors;
};

} // namespace UI::Native::X11
