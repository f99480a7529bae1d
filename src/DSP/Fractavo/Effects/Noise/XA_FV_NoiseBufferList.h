#pragma once

#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseBuffer.h"
#include "Util/Files/Dir.h"

#include <algorithm>
#include <array>

namespace DSP::Fractavo
{

/// The name of a NoiseTable choice, or "Unknown".
String NoiseTableName(unsigned index);

/// One player for each NoiseTable choice. All of them load on construction.
class XA_FV_NoiseBufferList
{
public:
    explicit XA_FV_NoiseBufferList(float sampleRate);

    static Util::Dir GetNoiseFolder();
    bool AreAllLoaded() const { return std::ranges::all_of(m_buffers, &XA_FV_NoiseBuffer::IsLoaded); }

    /// Overwrites `out`, unless there is no such table.
    void Render(float* out, std::uint32_t frames, std::uint32_t channel, std::uint32_t table,
                const NoisePlayback& playback);

    void ResetPositions(std::uint32_t channel);

    /// Every sound of the channel begins anew, as ResetPositions does, while the one of `table` goes on from where
    /// it was for RenderOutgoing, which plays it without moving the others.
    void RestartFrom(std::uint32_t channel, std::uint32_t table);
    void RenderOutgoing(float* out, std::uint32_t frames, std::uint32_t channel, const NoisePlayback& playback);

private:
    std::vector<XA_FV_NoiseBuffer> m_buffers;
    std::array<std::uint32_t, NoiseSound::kChannels> m_outgoingTables{};
};

} // namespace DSP::Fractavo
