#pragma once

#include <stdexcept>

namespace Testing
{

/// The exception of type `E` that `operation` throws. Fails the test if it throws nothing, or something else.
template <typename E, typename Operation>
E Thrown(Operation operation)
{
    try
    {
        operation();
    }
    catch (const E& exception)
    {
        return exception;
    }
    throw std::logic_error("nothing was thrown");
}

} // namespace Testing
