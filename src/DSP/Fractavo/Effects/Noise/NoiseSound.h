#pragma once

#include "Util/Text/String.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace DSP::Fractavo
{

/// The samples of one stereo file. They never change, so all instances in the process play from the same ones.
struct NoiseSound
{
    static constexpr std::uint32_t kChannels = 2;

    /// Reads the file only the first time. Null for one that is missing, damaged, empty or not stereo.
    /// Any thread but the audio thread.
    static std::shared_ptr<const NoiseSound> Get(const String& path);

    std::array<std::vector<float>, kChannels> channels;
};

} // namespace DSP::Fractavo
