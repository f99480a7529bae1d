#pragma once

#include "client/Core.h"

#include <string>

namespace Host
{

/// Each path may be empty.
struct EditOptions
{
    std::string input;  ///< looped; silence without one
    std::string state;  ///< read if it exists, written on closing
    std::string output; ///< all that was processed
};

/// Shows the editor until its window is closed or the program is interrupted. Meanwhile the input is processed in
/// real time with a rolling transport, on no sound device. Throws std::runtime_error.
void Edit(const Core& core, const EditOptions& options);

} // namespace Host
