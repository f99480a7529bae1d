#pragma once

#include "Util/Text/String.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace DSP::Fractavo
{

/// The samples of one stereo file. They never change, so all instances in the process play from the same ones.
struct NoiseSound
{
    static constexpr std::uint32_t kChannels = 2;

    /// Reads the file only the first time. Null for one that is missing, damaged, empty or not stereo.
    /// Any thread but the audio thread.
    static std::shared_ptr<const NoiseSound> Get(const String& path);

    std::array<std::span<const float>, kChannels> channels;

    /// Holds the channels one after the other. Left uninitialised when made, since the decoder writes every sample.
    std::unique_ptr<float[]> storage;
};

} // namespace DSP::Fractavo
