#pragma once

#include <cstdint>

namespace DSP::Fractavo
{

/// Keeps the state that the top element saves: the model, which lives above the engine. UI thread.
class StateProvider
{
public:
    virtual ~StateProvider() = default;

    /// Prepares the state and tells its size.
    virtual std::uint32_t StateSize() = 0;

    /// False when `size` is not that of the prepared state.
    virtual bool GetState(std::uint32_t size, std::uint8_t* bytes) = 0;

    virtual bool SetState(std::uint32_t size, const std::uint8_t* bytes) = 0;
};

} // namespace DSP::Fractavo
