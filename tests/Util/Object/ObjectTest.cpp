/*
 * Exercises signals and slots from declaration to destruction: the tables behind the macros,
 * connecting by signature, emission, disconnection and ownership of children. Connections are made
 * from text, where a leading 2 marks a signal and a leading 1 a slot. The later tests change the
 * object graph while a signal is being delivered, using a callback that the receiver runs inside
 * its slot.
 */
#include "Util/Object/Object.h"

#include "Support/Common/HeapCallCounter.h"
#include "Util/Object/ConnectFailureLog.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

using Scope = MetaObject::Scope;

class Sender : public Object
{
    OBJECT(Sender, Object);

public:
    SIGNAL(sigPing);
    SIGNAL(sigValue, uint uID, bool bOn);
    SIGNAL(sigValue, float fValue);
    SIGNAL(sigAsk, bool& bAnswer, const std::vector<String>& names, Object* pAsker, MetaObject::Scope, unsigned int);
};

class LoudSender : public Sender
{
    OBJECT(LoudSender, Sender);

public:
    SIGNAL(sigShout);
};

/// Puts the Object part of a receiver at an offset.
struct Mixin
{
    virtual ~Mixin() = default;
    int padding = 0;
};

// Mixin comes first, so an Object pointer to a receiver differs from the Receiver pointer, and
// slot calls have to convert it back correctly.
class Receiver : public Mixin, public Object
{
    OBJECT(Receiver, Object);

public:
    std::function<void()> onPing;
    int pings = 0;
    uint id = 0;
    float value = 0;

private:
    VIRTUAL_SLOT(slotPing)
    {
        // Counts before calling out, because the callback may test the count or delete this
        // receiver.
        ++pings;
        // The copy keeps the callback alive while it runs, even if it destroys the receiver and
        // with it onPing. No member may be touched after the call.
        if (const auto action = onPing)
            action();
    }
    SLOT(slotTake, uint uID) { id = uID; }
    SLOT(slotTake, float fValue) { value = fValue; }
    SLOT(slotTake, bool) {}
    // Replies through the reference, so the emitter sees the answer in its own variable.
    SLOT(slotAnswer, bool& bAnswer, const std::vector<String>& names) { bAnswer = names.size() == 2; }
};

void ConnectPing(Object* sender, Object* receiver)
{
    ASSERT_TRUE(Object::Connect(sender, "2sigPing()", receiver, "1slotPing()"));
}

TEST(Object, TablesComeFromTheDeclarations)
{
    const LoudSender sender;
    const MetaObject& meta = *sender.MetaObject();
    EXPECT_EQ(meta.signalCount(), 5u);
    // Inherited signals come first with indexes 0 to 3, so the derived class's own signal has
    // index 4 overall but 0 within ThisClass.
    EXPECT_EQ(meta.IndexOfSignal("sigShout()"), 4u);
    EXPECT_EQ(meta.IndexOfSignal("sigValue(float)"), 2u);
    EXPECT_FALSE(meta.IndexOfSignal("sigPing()", Scope::ThisClass).IsValid());
    // Signatures are stored normalized: "std::" and the blanks after commas are gone, and
    // "unsigned int" is written as uint.
    EXPECT_EQ(meta.signal(3)->signature, "sigAsk(bool&,const vector<String>&,Object*,MetaObject::Scope,uint)");
    EXPECT_EQ(meta.signal(3)->info.parameters[2].name, "pAsker");
    EXPECT_EQ(meta.signal(0, Scope::ThisClass)->signature, "sigShout()");
    EXPECT_EQ(meta.signal(5), nullptr);

    EXPECT_STREQ(sender.ClassName(), "LoudSender");
    EXPECT_TRUE(sender.Inherits("Sender") && sender.Inherits("Object"));
    EXPECT_FALSE(sender.Inherits("Sender", Scope::ThisClass) || sender.Inherits(nullptr));
}

TEST(Object, ReceiversTakeTheLeadingArguments)
{
    LoudSender sender;
    Sender relay;
    Receiver receiver;
    // Extra blanks in the signature do not matter, and the slot takes only the first of the two
    // arguments.
    EXPECT_TRUE(Object::Connect(&sender, "2 sigValue( uint , bool ) ", &receiver, "1slotTake(uint)"));
    // A signal may itself be the receiving member, so the float travels through the relay before
    // it reaches the slot.
    EXPECT_TRUE(Object::Connect(&sender, "2sigValue(float)", &relay, "2sigValue(float)"));
    EXPECT_TRUE(Object::Connect(&relay, "2sigValue(float)", &receiver, "1slotTake(float)"));
    EXPECT_TRUE(Object::Connect(&sender, "2sigAsk(bool&,const vector<String>&,Object*,MetaObject::Scope,uint)",
                                &receiver, "1slotAnswer(bool&,const std::vector<String>&)"));

    bool answer = false;
    sender.sigValue(7, true);
    sender.sigValue(0.5f);
    sender.sigAsk(answer, {"a", "b"}, nullptr, Scope::ThisClass, 0);
    EXPECT_EQ(receiver.id, 7u);
    EXPECT_EQ(receiver.value, 0.5f);
    EXPECT_TRUE(answer);
    EXPECT_FALSE(receiver.InvokeSlot(1, {}));
}

TEST(Object, AFailedConnectIsFalseAndCanBeLogged)
{
    Sender sender;
    Receiver receiver;
    const ConnectFailureLog log;
    // In order: an unknown slot, a wrong argument type, a slot wanting more than the signal
    // carries, a slot prefix on the signal, a missing prefix, a null member and bare prefixes
    // without names.
    const std::pair<const char*, const char*> cases[] = {
        {"2sigPing()", "1slotPong()"},
        {"2sigValue(uint,bool)", "1slotTake(bool)"},
        {"2sigPing()", "1slotTake(uint)"},
        {"1sigPing()", "1slotPing()"},
        {"2sigPing()", "slotPing()"},
        {"2sigPing()", nullptr},
        {"2", "1"},
    };
    for (const auto& [signal, member] : cases)
        EXPECT_FALSE(Object::Connect(&sender, signal, &receiver, member));
    // Each failed attempt adds one entry, so the first entry belongs to the first case.
    ASSERT_EQ(log.Failures().size(), std::size(cases));
    EXPECT_EQ(log.Failures()[0], "Sender 2sigPing() -> Receiver 1slotPong()");
    EXPECT_EQ(Object::NormalizeSignature("1 f (const   String &, void * )\t"), "1f(const String &,void*)");
}

TEST(Object, DuplicatesFireTwiceAndEmittingAllocatesNothing)
{
    Sender sender;
    Receiver receiver;
    ConnectPing(&sender, &receiver);
    ConnectPing(&sender, &receiver);

    // Starts counting only after both connections exist, so that what connecting allocates is not
    // charged to the emission.
    const Testing::HeapCallCounter heap;
    sender.sigPing();
    EXPECT_EQ(heap.Count(), 0u);
    EXPECT_EQ(receiver.pings, 2);
}

TEST(Object, DisconnectCutsOnlyWhatMatches)
{
    Sender sender;
    Receiver first;
    Receiver second;
    ConnectPing(&sender, &first);
    ConnectPing(&sender, &second);
    Object::Connect(&sender, "2sigValue(float)", &first, "1slotPing()");

    // This and the next two calls must cut nothing. A member without a receiver, an unknown signal
    // and a slot that was never connected match no connection, and must not be taken as wildcards.
    Object::Disconnect(&sender, nullptr, nullptr, "1slotPing()");
    Object::Disconnect(&sender, "2sigMisspelt()");
    Object::Disconnect(&sender, nullptr, &second, "1slotTake(uint)");
    // Removes only the first receiver's sigPing connection. The ping then reaches the second
    // receiver alone, and sigValue still reaches the first, so both end at one.
    Object::Disconnect(&sender, "2sigPing()", &first);
    sender.sigPing();
    sender.sigValue(1.0f);
    EXPECT_EQ(first.pings, 1);
    EXPECT_EQ(second.pings, 1);

    // The lookup accepts the signature with or without its prefix.
    EXPECT_NE(sender.ConnectionsBySignature("sigPing()"), nullptr);
    Object::Disconnect(&sender);
    EXPECT_EQ(sender.ConnectionsBySignature("2sigPing()"), nullptr);
}

TEST(Object, AReceiverConnectedDuringAnEmissionIsCalledInIt)
{
    Sender sender;
    Receiver first;
    // Twenty additions make the list of connections grow considerably while the emission is
    // walking through it.
    Receiver late[20];
    ConnectPing(&sender, &first);
    first.onPing = [&] {
        for (Receiver& receiver : late)
            ConnectPing(&sender, &receiver);
    };
    sender.sigPing();
    EXPECT_EQ(late[19].pings, 1);
}

TEST(Object, ASlotMayDeleteTheSender)
{
    auto sender = std::make_unique<Sender>();
    Receiver first;
    Receiver second;
    ConnectPing(sender.get(), &first);
    ConnectPing(sender.get(), &second);
    first.onPing = [&] { sender.reset(); };

    // The guard does not own the sender, and turns false once the sender is destroyed in the
    // middle of its own signal. The emission must then stop without touching the sender again, so
    // the second receiver is never reached.
    const WeakGuard alive(sender.get());
    EXPECT_TRUE(alive);
    alive->sigPing();
    EXPECT_FALSE(alive);
    EXPECT_EQ(second.pings, 0);
}

TEST(Object, ASlotMayDeleteItselfAndALaterReceiverInANestedEmission)
{
    Sender sender;
    Receiver nesting;
    auto killer = std::make_unique<Receiver>();
    auto victim = std::make_unique<Receiver>();
    Receiver survivor;
    for (Receiver* receiver : {&nesting, killer.get(), victim.get(), &survivor})
        ConnectPing(&sender, receiver);

    // Only the first ping emits again, which keeps the recursion one level deep. The inner
    // emission deletes killer and victim and reaches the survivor; the outer one must then skip
    // both deleted receivers and reach the survivor again, giving 2.
    nesting.onPing = [&] {
        if (nesting.pings == 1)
            sender.sigPing();
    };
    killer->onPing = [&] {
        victim.reset();
        // Destroys the receiver whose slot is running at this moment, so nothing may follow that
        // uses it.
        killer.reset();
    };
    victim->onPing = [] { ADD_FAILURE(); };

    sender.sigPing();
    EXPECT_EQ(survivor.pings, 2);
    sender.sigPing();
    EXPECT_EQ(survivor.pings, 3);
}

TEST(Object, ChildrenDieOnceAndInOrderWithoutReachingTheirParent)
{
    struct Child : Sender
    {
        Child(std::string& deaths, char tag) : deaths(deaths), tag(tag) {}
        ~Child() override
        {
            deaths += tag;
            // Emits while dying, after being connected to the parent that is itself being
            // destroyed. That parent must no longer be called.
            sigPing();
        }
        std::string& deaths;
        char tag;
    };

    // Declared outside the block, since the children append to it through a reference while the
    // parent is destroyed.
    std::string deaths;
    {
        Receiver parent;
        parent.onPing = [] { ADD_FAILURE(); };
        auto* first = new Child(deaths, 'a');
        parent.AddChild(first);
        parent.AddChild(new Child(deaths, 'b'));
        // Adding the same child again must neither delete it twice nor move it behind the second
        // one.
        parent.AddChild(first);
        ConnectPing(first, &parent);
    }
    EXPECT_EQ(deaths, "ab");
}

} // namespace
