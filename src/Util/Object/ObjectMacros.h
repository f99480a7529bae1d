/*
 * Turns the member declarations of a class into the arrays that MetaObject::Create takes. Each
 * SIGNAL or SLOT leaves a static row function that returns the member's name, its parameter text
 * and a plain function able to call it from an array of pointers. OBJECT must come before them in
 * the class, because it supplies ReflectedClass and the rank 0 rows on which the counting starts.
 * The first call of StaticMetaObject obtains the parent's meta object and then has Access collect
 * the rows in order of declaration.
 */
#pragma once

#include "Util/Object/MetaObject.h"

#include <array>
#include <type_traits>
#include <utility>

/// The machinery behind OBJECT, SIGNAL and SLOT; Object.h shows their use.
///
/// Each SIGNAL or SLOT adds one overload of a static function to its class. Overload resolution on Rank counts the
/// overloads declared so far, which numbers the next one and, in the finished class, lists them all. One to a line.
namespace Reflection
{

// Signals and slots are counted apart, so a class may have this many of each.
inline constexpr unsigned kMaxMembers = 96;

/// Converts to every lower rank, and best to the nearest.
template <unsigned N>
struct Rank : Rank<N - 1>
{
};
template <>
struct Rank<0>
{
};
using TopRank = Rank<kMaxMembers>;

// The count travels in the return type, so decltype reads it without a call. After two signals,
// SignalRow(TopRank()) picks the overload for Rank<2>; the next signal gets local index 2 and
// returns Row<3>.
template <unsigned N>
struct Row
{
    // TopRank converts only to lower ranks, so an overload above the limit would never be found
    // and its member would go uncounted.
    static_assert(N <= kMaxMembers, "One class declares too many signals or slots");
    static constexpr unsigned kNumber = N;
    MetaObject::Declaration declaration;
};

// Picks one type out of a function type: Parameter<1, void(uint, float)> drops uint and becomes
// Parameter<0, void(float)>, which is float. A function type accepts the parameters as the
// declaration spells them, names included.
template <unsigned Index, class Function>
struct Parameter;
template <class First, class... Rest>
struct Parameter<0, void(First, Rest...)> : std::type_identity<First>
{
};
template <unsigned Index, class First, class... Rest>
struct Parameter<Index, void(First, Rest...)> : Parameter<Index - 1, void(Rest...)>
{
};

// The pointers carry no type, so their number and types must have been checked before, as Connect
// and Object's Invoke functions do. The reference is removed because no pointer to a reference
// exists: a const String& is read through a const String*. A parameter taken by value is copied
// from the emitted argument, so one receiver cannot change what the next one gets.
template <class Class, class... Parameters, std::size_t... Index>
void Unpack(Object& object, void (Class::*member)(Parameters...), [[maybe_unused]] MetaObject::Arguments arguments,
            std::index_sequence<Index...>)
{
    (static_cast<Class&>(object).*member)(*static_cast<std::remove_reference_t<Parameters>*>(arguments[Index])...);
}

// The parameters are fixed by the class template, so naming an overloaded member such as sig for
// Function selects the overload that has exactly these.
template <class Class, class... Parameters>
struct Member
{
    template <void (Class::*Function)(Parameters...)>
    static void Invoke(Object& object, MetaObject::Arguments arguments)
    {
        Unpack(object, Function, arguments, std::index_sequence_for<Parameters...>());
    }
};

// Splits a function type into its parameters. The macros need this because "uint uID" is valid
// within void(...) but not as a template argument.
template <class Class, class Function>
struct MemberOf;
template <class Class, class... Parameters>
struct MemberOf<Class, void(Parameters...)> : Member<Class, Parameters...>
{
};

/// The friend of every class, since its rows may be private.
struct Access
{
    template <class Class>
    static MetaObject Describe(const MetaObject* parent, const char* className)
    {
        // The best overload for TopRank is the last one declared, so its number is the length of
        // the list: three signals give 0, 1, 2.
        return Describe<Class>(parent, className,
                               std::make_integer_sequence<unsigned, decltype(Class::SignalRow(TopRank()))::kNumber>(),
                               std::make_integer_sequence<unsigned, decltype(Class::SlotRow(TopRank()))::kNumber>());
    }

    template <class Class, unsigned... Signal, unsigned... Slot>
    static MetaObject Describe(const MetaObject* parent, const char* className,
                               std::integer_sequence<unsigned, Signal...>, std::integer_sequence<unsigned, Slot...>)
    {
        using Declaration = MetaObject::Declaration;
        // Rank<Signal + 1> matches its own overload exactly, so local index 0 comes from the row
        // of rank 1. The row of rank 0 is just the start of the count and is left out.
        const std::array<Declaration, sizeof...(Signal)> signals{Class::SignalRow(Rank<Signal + 1>()).declaration...};
        const std::array<Declaration, sizeof...(Slot)> slots{Class::SlotRow(Rank<Slot + 1>()).declaration...};
        return MetaObject::Create(parent, className, signals, slots);
    }
};

} // namespace Reflection

/// Opens a class derived from Object. `Class` is its full name, as ClassName and Inherits will know it.
#define OBJECT(Class, Parent)                                                                                          \
public:                                                                                                                \
    static const ::MetaObject* StaticMetaObject()                                                                      \
    {                                                                                                                  \
        static const ::MetaObject meta =                                                                               \
            ::Reflection::Access::Describe<ReflectedClass>(Parent::StaticMetaObject(), #Class);                        \
        return &meta;                                                                                                  \
    }                                                                                                                  \
    const ::MetaObject* MetaObject() const override                                                                    \
    {                                                                                                                  \
        return StaticMetaObject();                                                                                     \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    using ReflectedClass = Class;                                                                                      \
    static ::Reflection::Row<0> SignalRow(::Reflection::Rank<0>)                                                       \
    {                                                                                                                  \
        return {};                                                                                                     \
    }                                                                                                                  \
    static ::Reflection::Row<0> SlotRow(::Reflection::Rank<0>)                                                         \
    {                                                                                                                  \
        return {};                                                                                                     \
    }                                                                                                                  \
    friend struct ::Reflection::Access

/// Defines `void name(parameters)`, which emits the signal. It takes up to five parameters.
#define SIGNAL(name, ...)                                                                                              \
    REFLECT_ROW(SignalRow, name, __VA_ARGS__)                                                                          \
    void name(REFLECT_EACH(REFLECT_PARAMETER, __VA_ARGS__))                                                            \
    {                                                                                                                  \
        this->Emit(&StaticMetaObject, REFLECT_INDEX __VA_OPT__(, ) REFLECT_EACH(REFLECT_ARGUMENT, __VA_ARGS__));       \
    }                                                                                                                  \
    static_assert(true, "A semicolon follows")

/// Declares `void name(parameters)` as a slot. A semicolon or the body follows.
#define SLOT(name, ...) REFLECT_ROW(SlotRow, name, __VA_ARGS__) void name(__VA_ARGS__)

/// A slot that a subclass may replace with a plain `override`.
#define VIRTUAL_SLOT(name, ...) REFLECT_ROW(SlotRow, name, __VA_ARGS__) virtual void name(__VA_ARGS__)

// The constant must precede the function, as it counts the overloads declared so far: the first
// member gets index 0 and rank 1. The body may name the member that is declared after it, because
// member function bodies are compiled as if the class were complete.
#define REFLECT_ROW(Table, name, ...)                                                                                  \
    static constexpr unsigned REFLECT_INDEX = decltype(Table(::Reflection::TopRank()))::kNumber;                       \
    static ::Reflection::Row<REFLECT_INDEX + 1> Table(::Reflection::Rank<REFLECT_INDEX + 1>)                           \
    {                                                                                                                  \
        using Member = ::Reflection::MemberOf<ReflectedClass, void(__VA_ARGS__)>;                                      \
        return {{#name, #__VA_ARGS__, &Member::template Invoke<&ReflectedClass::name>}};                               \
    }

#define REFLECT_PASTE(a, b) a##b
// The extra step lets __LINE__ expand first; ## on its own would paste the word __LINE__ itself.
#define REFLECT_JOIN(a, b) REFLECT_PASTE(a, b)
#define REFLECT_INDEX REFLECT_JOIN(kMemberAtLine, __LINE__)

// The preprocessor cannot part a type from its name, so the parameters are declared anew by
// position: for "uint uID, float fValue", index 1 gives a float called argument1.
#define REFLECT_PARAMETER(index, ...) typename ::Reflection::Parameter<index, void(__VA_ARGS__)>::type argument##index
#define REFLECT_ARGUMENT(index, ...) argument##index

// Counts arguments by shifting the numbers behind them: for two, the list is x, y, 5, 4, 3, 2, 1,
// 0 and its sixth item is 2.
#define REFLECT_SIXTH(a, b, c, d, e, sixth, ...) sixth
// Expands to Item(0, ...), Item(1, ...) and so on, separated by commas. __VA_OPT__ handles the
// empty list, which would otherwise count as one empty argument.
#define REFLECT_EACH(Item, ...)                                                                                        \
    __VA_OPT__(REFLECT_JOIN(REFLECT_EACH_, REFLECT_SIXTH(__VA_ARGS__, 5, 4, 3, 2, 1, 0))(Item, __VA_ARGS__))
#define REFLECT_EACH_1(Item, ...) Item(0, __VA_ARGS__)
// Each step uses the next shorter one, because a macro cannot expand itself. The whole argument
// list goes to each Item, as Parameter needs it to find a type by position.
#define REFLECT_EACH_2(Item, ...) REFLECT_EACH_1(Item, __VA_ARGS__), Item(1, __VA_ARGS__)
#define REFLECT_EACH_3(Item, ...) REFLECT_EACH_2(Item, __VA_ARGS__), Item(2, __VA_ARGS__)
#define REFLECT_EACH_4(Item, ...) REFLECT_EACH_3(Item, __VA_ARGS__), Item(3, __VA_ARGS__)
// The limit of five parameters ends here. A longer list needs another step, and one more place in
// both REFLECT_SIXTH and the numbers passed to it.
#define REFLECT_EACH_5(Item, ...) REFLECT_EACH_4(Item, __VA_ARGS__), Item(4, __VA_ARGS__)
