#pragma once

#include "Util/Text/String.h"

#include <concepts>
#include <source_location>

namespace Exception
{

/// The root of all our exceptions. Inside a namespace with an `Exception` of its own, write `::Exception::Base`.
class Base
{
public:
    explicit Base(const String& message) : m_strMessage(message) {}
    virtual ~Base() = default;

    /// Several lines for a developer to read. A subclass appends its own to these.
    virtual String GetDescription() const;

    String m_strMessage;
    String m_strFile;
    int m_nLine = -1;
    int m_nCode = -1;
};

/// Throws `exception` stamped with the caller's file and line: `::Exception::Throw(BadFormat("No data"))`.
template <std::derived_from<Base> E>
[[noreturn]] void Throw(E exception, std::source_location site = std::source_location::current())
{
    Base& base = exception; // A subclass may have a file of its own.
    base.m_strFile = site.file_name();
    base.m_nLine = static_cast<int>(site.line());
    base.m_nCode = 0;
    throw exception;
}

/// Runs `work`, which answers whether it succeeded, and answers false where it throws a `Failure` instead.
template <std::derived_from<Base> Failure, std::invocable Work>
bool FalseOn(Work work)
{
    try
    {
        return work();
    }
    catch (const Failure&)
    {
        return false;
    }
}

} // namespace Exception
