#pragma once

#include <cstdint>

namespace DSP::Fractavo
{

/// The key of a gesture slot going down or up.
struct NoteMessage
{
    bool on = false;
    std::uint32_t note = 0;
};

} // namespace DSP::Fractavo
