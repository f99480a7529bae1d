/*
 * Looks up a channel's entry in an index table and forwards writes, bridges and reads to the
 * buffer it names, passing the channel number along because the buffers are shared.
 */
#pragma once

#include "DSP/Fractavo/Engine/Playback/XA_FV_Buffer.h"

namespace DSP::Fractavo
{

/// Owns the capture buffers and tells each channel which it uses. There is one, a bar long, and all channels use it.
class XA_FV_BufferList
{
public:
    // With 2 channels the table becomes {0, 0}, so both entries refer to the buffer added in the
    // body.
    XA_FV_BufferList(std::uint32_t channels, float sampleRate) : m_bufferIndexes(channels, 0)
    {
        m_buffers.emplace_back(channels, sampleRate).SetNoteValue({NoteValue::Bar});
    }

    // Not range-checked: `channel` must be below the count given to the constructor, and the calls
    // that take a channel inherit this.
    std::uint32_t GetBufferIndex(std::uint32_t channel) const { return m_bufferIndexes[channel]; }
    const NoteValue& GetNoteValue(std::uint32_t buffer) const { return m_buffers[buffer].GetNoteValue(); }
    const NoteValue& GetChannelNoteValue(std::uint32_t channel) const { return GetNoteValue(GetBufferIndex(channel)); }
    // Takes a buffer index, not a channel, so the new length applies to every channel mapped to
    // that buffer.
    void SetLength(std::uint32_t buffer, std::uint32_t length) { m_buffers[buffer].SetLength(length); }
    std::uint32_t GetLength(std::uint32_t buffer) const { return m_buffers[buffer].GetLength(); }
    const XA_FV_Buffer& GetChannelBuffer(std::uint32_t channel) const { return m_buffers[GetBufferIndex(channel)]; }

    void Write(std::span<const float> source, std::uint32_t position, std::uint32_t channel, ReadFollows read)
    {
        m_buffers[GetBufferIndex(channel)].Write(source, position, channel, read);
    }

    void Bridge(std::uint32_t from, std::uint32_t count, float next, std::uint32_t channel)
    {
        m_buffers[GetBufferIndex(channel)].Bridge(from, count, next, channel);
    }

    void ReadInterpolated(std::span<float> destination, const SliceRead& read, std::uint32_t channel) const
    {
        m_buffers[GetBufferIndex(channel)].ReadInterpolated(destination, read, channel);
    }

private:
    // Grows only in the constructor, so references handed out by the getters stay valid for the
    // list's lifetime unless it is assigned to or moved from.
    std::vector<XA_FV_Buffer> m_buffers;
    std::vector<std::uint32_t> m_bufferIndexes;
};

} // namespace DSP::Fractavo
