#pragma once

#include "Util/Object/checked_value.h"
#include "Util/Object/noncopyable.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class Object;

/// What is known at run time of a class derived from Object: its name, its parent, its signals and its slots.
///
/// Signals are numbered through the whole class chain, root first, and slots likewise, so a subclass never changes
/// an index. These are the absolute indices; a local index is a position among one class's own members.
class MetaObject : noncopyable
{
public:
    /// One pointer to each argument of a signal.
    using Arguments = std::span<void* const>;
    using Invoker = void (*)(Object&, Arguments);

    enum class Scope
    {
        ThisClass,
        WithParents
    };

    /// A member as SIGNAL or SLOT saw it.
    struct Declaration
    {
        const char* name;
        const char* parameters; ///< As written: "uint uID, const String& strName".
        Invoker invoke;
    };

    struct ParameterInfo
    {
        std::string name;
        std::string type;
    };

    struct MethodInfo
    {
        const char* name;
        std::vector<ParameterInfo> parameters;
    };

    struct MethodEntry
    {
        std::string signature; ///< "sigRenamed(uint,const String&)"
        MethodInfo info;
        Invoker invoke;
    };

    static MetaObject Create(const MetaObject* parent, const char* className, std::span<const Declaration> signals,
                             std::span<const Declaration> slots);
    ~MetaObject();

    const MetaObject* Parent() const { return m_pParent; }
    const char* ClassName() const { return m_className; }

    unsigned signalOffset() const { return m_signals.offset; }
    unsigned slotOffset() const { return m_slots.offset; }
    unsigned signalCount(Scope scope = Scope::WithParents) const;
    unsigned slotCount(Scope scope = Scope::WithParents) const;

    /// The absolute index for an exact signature, without a code character.
    checked_uint IndexOfSignal(std::string_view signature, Scope scope = Scope::WithParents) const;
    checked_uint IndexOfSlot(std::string_view signature, Scope scope = Scope::WithParents) const;

    /// `index` is absolute with parents and local without. Null if there is no such member.
    const MethodEntry* signal(unsigned index, Scope scope = Scope::WithParents) const;
    const MethodEntry* slot(unsigned index, Scope scope = Scope::WithParents) const;

private:
    struct Table
    {
        std::vector<MethodEntry> rows;
        unsigned offset;
    };
    using Kind = Table MetaObject::*;

    MetaObject(const MetaObject* parent, const char* className, Table signals, Table slots);

    unsigned Count(Kind kind, Scope scope) const;
    checked_uint IndexOf(Kind kind, std::string_view signature, Scope scope) const;
    const MethodEntry* Row(Kind kind, unsigned index, Scope scope) const;

    const MetaObject* m_pParent;
    const char* m_className;
    Table m_signals;
    Table m_slots;
};
