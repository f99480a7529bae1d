#pragma once

#include "Util/Object/noncopyable.h"

#include <atomic>
#include <type_traits>

/// Gives an atomic a value for the length of a scope, and zero afterwards.
template <class T>
class [[nodiscard]] ScopedValue : noncopyable
{
public:
    ScopedValue(std::atomic<T>& variable, std::type_identity_t<T> value) : m_variable(variable)
    {
        m_variable.store(value, std::memory_order_release);
    }

    ~ScopedValue() { m_variable.store(T{}, std::memory_order_release); }

private:
    std::atomic<T>& m_variable;
};
