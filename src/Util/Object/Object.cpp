/*
 * Resolves signature texts to indices through the meta objects and keeps the connections between
 * objects. A connection is recorded twice: in the sender's list for that signal, and as one entry
 * in the receiver's m_senders. Connect writes both and Disconnect removes both; the destructor
 * relies on their agreement to leave no pointer to a dead object behind.
 */
#include "Util/Object/Object.h"

#include "Util/Object/ConnectFailureLog.h"
#include "Util/Object/ConnectionList.h"
#include "Util/Object/Signature.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace
{

using MethodEntry = MetaObject::MethodEntry;

// A signature text resolved against the class of one object.
struct Member
{
    char code;
    unsigned index;
    const MethodEntry* row;
};

const MethodEntry* RowOf(const Object& object, char code, unsigned index)
{
    return code == Object::kSignalCode ? object.MetaObject()->signal(index) : object.MetaObject()->slot(index);
}

std::optional<Member> FindMember(const Object* object, const char* text)
{
    const std::string normalized = Object::NormalizeSignature(text);
    if (!object || normalized.empty())
        return {};

    const char code = normalized.front();
    // The first character is '1' or '2' by now, so a code that is not the signal's means a slot.
    const std::string signature = Reflection::Signature::DropStdPrefixes(normalized.substr(1));
    const MetaObject& meta = *object->MetaObject();
    const checked_uint index =
        code == Object::kSignalCode ? meta.IndexOfSignal(signature) : meta.IndexOfSlot(signature);
    if (!index.IsValid())
        return {};
    return Member{code, index.Value(), RowOf(*object, code, index.Value())};
}

std::optional<Member> FindSignal(const Object* object, const char* text)
{
    return text && *text == Object::kSignalCode ? FindMember(object, text) : std::nullopt;
}

// Types are compared as text, with no conversion: a signal (uint,float) fits a member taking
// (uint) or nothing, but not one taking (float).
bool TakesLeadingParameters(const MethodEntry& member, const MethodEntry& signal)
{
    const auto& taken = member.info.parameters;
    const auto& offered = signal.info.parameters;
    return taken.size() <= offered.size() && std::equal(taken.begin(), taken.end(), offered.begin(),
                                                        [](const auto& a, const auto& b) { return a.type == b.type; });
}

bool Invoke(Object& object, const MethodEntry* row, Object::Arguments arguments)
{
    // The invoker reads one pointer for each parameter without checking, so a short list must be
    // refused here. Extra arguments are ignored.
    if (!row || arguments.size() < row->info.parameters.size())
        return false;
    row->invoke(object, arguments);
    return true;
}

} // namespace

Object::Object(const String& name) : m_strName(name) {}

Object::~Object()
{
    // Set before the reset, so that Lifetime makes no new token from here on and a WeakGuard taken
    // by a dying child is null at once.
    m_bDestroying = true;
    m_pLifetime.reset();

    // By index, because a dying child may still add a sibling.
    for (std::size_t i = 0; i < m_ownedChildren.size(); ++i)
        m_ownedChildren[i].reset();

    // Each turn cuts all connections from that sender to this object and removes their entries
    // from m_senders, so the loop ends.
    while (!m_senders.empty())
        Disconnect(m_senders.back(), nullptr, this);
    Disconnect(this);
}

const MetaObject* Object::StaticMetaObject()
{
    static const ::MetaObject meta = ::MetaObject::Create(nullptr, "Object", {}, {});
    return &meta;
}

const MetaObject* Object::MetaObject() const
{
    return StaticMetaObject();
}

const char* Object::ClassName() const
{
    return MetaObject()->ClassName();
}

bool Object::Inherits(const char* className, ::MetaObject::Scope scope) const
{
    if (!className)
        return false;

    for (const ::MetaObject* meta = MetaObject(); meta; meta = meta->Parent())
    {
        if (std::strcmp(meta->ClassName(), className) == 0)
            return true;
        if (scope == ::MetaObject::Scope::ThisClass)
            break;
    }
    return false;
}

void Object::AddChild(Object* child)
{
    // A child added twice would have two owners and be deleted twice.
    if (std::ranges::find(m_ownedChildren, child, &scoped_ptr<Object>::get) == m_ownedChildren.end())
        m_ownedChildren.emplace_back(child);
}

bool Object::Connect(Object* sender, const char* signal, Object* receiver, const char* member)
{
    const auto from = FindSignal(sender, signal);
    const auto to = FindMember(receiver, member);
    // The member may itself be a signal, which is then emitted in turn.
    if (!from || !to || !TakesLeadingParameters(*to->row, *from->row))
    {
        ConnectFailureLog::Report(sender, signal, receiver, member);
        return false;
    }
    AddConnection(sender, from->index, receiver, to->code, to->index);
    return true;
}

void Object::AddConnection(Object* sender, unsigned signalIndex, Object* receiver, char code, unsigned memberIndex)
{
    // Nothing is allocated before the first connection, which lets Emit return early. The vector
    // may have to grow again: during a base class's constructor, MetaObject() knows only the
    // signals up to that class.
    if (signalIndex >= sender->m_connections.size())
        sender->m_connections.resize(sender->MetaObject()->signalCount());

    shared_ptr<ConnectionList>& list = sender->m_connections[signalIndex];
    if (!list)
        list = std::make_shared<ConnectionList>();

    // The signature is held as a view into the meta object's row, which must therefore outlive the
    // connection.
    list->Add({receiver, RowOf(*receiver, code, memberIndex)->signature, code, memberIndex});
    receiver->m_senders.push_back(sender);
}

void Object::Disconnect(Object* sender, const char* signal, Object* receiver, const char* member)
{
    const auto from = FindSignal(sender, signal);
    const auto to = FindMember(receiver, member);
    // A text that was given but not found cuts nothing. Without this check its empty result would
    // pass for "any".
    if (!sender || (signal && !from) || (member && !to))
        return;

    const auto cut = [&](const Connection& connection) {
        if ((receiver && connection.receiver != receiver) || (to && connection.memberSignature != to->row->signature))
            return false;
        std::vector<Object*>& senders = connection.receiver->m_senders;
        // Removes a single entry, since a sender connected twice is listed twice.
        senders.erase(std::ranges::find(senders, sender));
        return true;
    };

    for (unsigned index = 0; index < sender->m_connections.size(); ++index)
    {
        if (sender->m_connections[index] && (!from || from->index == index))
            sender->m_connections[index]->CutIf(cut);
    }
}

// The code is checked before blanks are dropped, so a text with a leading blank gives an empty
// result.
std::string Object::NormalizeSignature(const char* text)
{
    if (!text || (*text != kSlotCode && *text != kSignalCode))
        return {};
    return *text + Reflection::Signature::DropBlanks(text + 1);
}

// The row of a signal calls the signal's own function, so this emits it to the receivers of this
// object.
bool Object::InvokeSignal(unsigned index, Arguments arguments)
{
    return Invoke(*this, MetaObject()->signal(index), arguments);
}

bool Object::InvokeSlot(unsigned index, Arguments arguments)
{
    return Invoke(*this, MetaObject()->slot(index), arguments);
}

ConnectionList* Object::Connections(unsigned signalIndex) const
{
    ConnectionList* list = signalIndex < m_connections.size() ? m_connections[signalIndex].get() : nullptr;
    return list && !list->IsEmpty() ? list : nullptr;
}

ConnectionList* Object::ConnectionsBySignature(const char* signature) const
{
    if (const auto coded = FindSignal(this, signature))
        return Connections(coded->index);

    // A text without a code is looked up as it stands: "sigTurned(uint, float)" finds nothing
    // because of the blank, while "2sigTurned(uint, float)" is normalized first.
    const checked_uint index = MetaObject()->IndexOfSignal(signature ? signature : "");
    return index.IsValid() ? Connections(index.Value()) : nullptr;
}

void Object::Activate(ConnectionList* connections, Arguments arguments)
{
    if (connections)
        connections->Emit(arguments);
}

std::weak_ptr<const void> Object::Lifetime() const
{
    // The token is made when the first guard asks for it. Guards hold it weakly and the object is
    // its one owner, so the reset in the destructor expires them all.
    if (!m_pLifetime && !m_bDestroying)
        m_pLifetime = std::make_shared<char>();
    return m_pLifetime;
}
