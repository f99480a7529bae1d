/*
 * Builds the member tables of a class and answers lookups by signature or index. Signals and slots
 * share the helpers Count, IndexOf and Row, which are told by a pointer to member which table to
 * use. A table holds the class's own rows, and its offset counts those of the ancestors, so a
 * lookup that fails here can go on through m_pParent.
 */
#include "Util/Object/MetaObject.h"

#include "Util/Object/Signature.h"

// The parent is kept as a pointer and must outlive the result.
MetaObject MetaObject::Create(const MetaObject* parent, const char* className, std::span<const Declaration> signals,
                              std::span<const Declaration> slots)
{
    const auto makeTable = [parent](Kind kind, std::span<const Declaration> declarations) {
        // If the parent counts 3 signals with its ancestors, the first signal declared here gets
        // the absolute index 3.
        Table table{.offset = parent ? parent->Count(kind, Scope::WithParents) : 0};
        for (const Declaration& declaration : declarations)
            table.rows.push_back(Reflection::Signature::Parse(declaration));
        return table;
    };
    return {parent, className, makeTable(&MetaObject::m_signals, signals), makeTable(&MetaObject::m_slots, slots)};
}

MetaObject::MetaObject(const MetaObject* parent, const char* className, Table signals, Table slots)
    : m_pParent(parent), m_className(className), m_signals(std::move(signals)), m_slots(std::move(slots))
{}

MetaObject::~MetaObject() = default;

unsigned MetaObject::signalCount(Scope scope) const
{
    return Count(&MetaObject::m_signals, scope);
}

unsigned MetaObject::slotCount(Scope scope) const
{
    return Count(&MetaObject::m_slots, scope);
}

checked_uint MetaObject::IndexOfSignal(std::string_view signature, Scope scope) const
{
    return IndexOf(&MetaObject::m_signals, signature, scope);
}

checked_uint MetaObject::IndexOfSlot(std::string_view signature, Scope scope) const
{
    return IndexOf(&MetaObject::m_slots, signature, scope);
}

const MetaObject::MethodEntry* MetaObject::signal(unsigned index, Scope scope) const
{
    return Row(&MetaObject::m_signals, index, scope);
}

const MetaObject::MethodEntry* MetaObject::slot(unsigned index, Scope scope) const
{
    return Row(&MetaObject::m_slots, index, scope);
}

unsigned MetaObject::Count(Kind kind, Scope scope) const
{
    const Table& table = this->*kind;
    return static_cast<unsigned>(table.rows.size()) + (scope == Scope::WithParents ? table.offset : 0);
}

// The class's own rows come first, so a signature declared again in a subclass hides the parent's.
// The result is absolute in either scope.
checked_uint MetaObject::IndexOf(Kind kind, std::string_view signature, Scope scope) const
{
    const Table& table = this->*kind;
    for (unsigned row = 0; row < table.rows.size(); ++row)
    {
        if (table.rows[row].signature == signature)
            return table.offset + row;
    }
    return scope == Scope::WithParents && m_pParent ? m_pParent->IndexOf(kind, signature, scope) : checked_uint();
}

const MetaObject::MethodEntry* MetaObject::Row(Kind kind, unsigned index, Scope scope) const
{
    const Table& table = this->*kind;
    if (scope == Scope::ThisClass)
        return index < table.rows.size() ? &table.rows[index] : nullptr;
    // With offset 3, index 1 goes to the parent and index 4 becomes local row 1. Without a parent
    // the offset is 0, so m_pParent is not touched.
    return index < table.offset ? m_pParent->Row(kind, index, scope)
                                : Row(kind, index - table.offset, Scope::ThisClass);
}
