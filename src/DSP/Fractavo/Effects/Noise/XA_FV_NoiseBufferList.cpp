/*
 * Builds one player per table from the wav files in the noise folder and passes each call to the
 * player at that table's index. A restart notes the channel's old table, so that RenderOutgoing
 * can play it on while Render plays from the beginning.
 */
#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseBufferList.h"

#include "DSP/Fractavo/Effects/Noise/NoiseTableNames.h"
#include "Util/Files/Path.h"
#include "Util/System/SpecialFolders.h"

namespace DSP::Fractavo
{

String NoiseTableName(unsigned index)
{
    return index < kNoiseTableNames.size() ? kNoiseTableNames[index] : "Unknown";
}

XA_FV_NoiseBufferList::XA_FV_NoiseBufferList(float sampleRate)
{
    const String folder = Util::Path::ToNative(GetNoiseFolder());
    m_buffers.reserve(NoiseTable::Count);
    // A player is added even when its sound is missing, so the index in m_buffers is always the
    // table number.
    for (std::uint32_t table = 0; table < NoiseTable::Count; ++table)
        m_buffers.emplace_back(Util::Path::AbsolutePath(folder + NoiseTableName(table) + ".wav"), sampleRate);
}

Util::Dir XA_FV_NoiseBufferList::GetNoiseFolder()
{
    return Util::Dir(Util::Path::ToNative(Util::GetSystemAppSupportFolder()) + "Qvortex\\Fractavo\\Noise\\");
}

void XA_FV_NoiseBufferList::Render(float* out, std::uint32_t frames, std::uint32_t channel, std::uint32_t table,
                                   const NoisePlayback& playback)
{
    if (table < m_buffers.size())
        m_buffers[table].Render(out, frames, channel, playback);
}

void XA_FV_NoiseBufferList::ResetPositions(std::uint32_t channel)
{
    for (XA_FV_NoiseBuffer& buffer : m_buffers)
        buffer.ResetPosition(channel);
}

void XA_FV_NoiseBufferList::RestartFrom(std::uint32_t channel, std::uint32_t table)
{
    // An index past the end becomes the last table, since RenderOutgoing uses the stored one
    // unchecked.
    m_outgoingTables[channel] = std::min<std::uint32_t>(table, NoiseTable::Count - 1);
    // Must come before the reset, which zeroes the position that LetGo copies.
    m_buffers[m_outgoingTables[channel]].LetGo(channel);
    ResetPositions(channel);
}

void XA_FV_NoiseBufferList::RenderOutgoing(float* out, std::uint32_t frames, std::uint32_t channel,
                                           const NoisePlayback& playback)
{
    const std::uint32_t table = m_outgoingTables[channel];
    // Only the pitch is the caller's; looping follows the table that was let go, which may differ
    // from the new one.
    m_buffers[table].RenderOutgoing(out, frames, channel,
                                    {.pitchCents = playback.pitchCents, .loop = NoiseTableLoops(table)});
}

} // namespace DSP::Fractavo
