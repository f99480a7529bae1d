/*
 * Sorts MIDI by the element block it falls in, sending the first block's events at once and
 * holding the rest. Held events stay until Clear, so several Receive calls can add to one host
 * block.
 */
#include "plugin/Instance/LateMidi.h"

#include "DSP/Element/ElementImpl.h"
#include "plugin/TransformBase.h"

constexpr uint32_t kBlockFrames = DSP::ElementImpl::MaxBlockSize();

void LateMidi::Receive(uint32_t count, const uint32_t* events, const uint32_t* offsets, DSP::TransformBase& transform)
{
    m_due.count = 0;
    for (uint32_t i = 0; i < count; ++i)
        (offsets[i] < kBlockFrames ? m_due : m_held).Add(events[i], offsets[i]);
    m_due.SendTo(transform);
}

void LateMidi::SendBlock(uint32_t blockStart, DSP::TransformBase& transform)
{
    m_due.count = 0;
    for (uint32_t i = 0; i < m_held.count; ++i)
    {
        // The first test keeps the subtraction from wrapping. With blocks of 512 frames, an event
        // at 700 goes out with the block at 512, at offset 188.
        if (m_held.offsets[i] >= blockStart && m_held.offsets[i] - blockStart < kBlockFrames)
            m_due.Add(m_held.words[i], m_held.offsets[i] - blockStart);
    }
    m_due.SendTo(transform);
}

void LateMidi::Events::Add(uint32_t word, uint32_t offset)
{
    if (count == kCapacity)
        return;
    words[count] = word;
    offsets[count] = offset;
    ++count;
}

void LateMidi::Events::SendTo(DSP::TransformBase& transform) const
{
    if (count > 0)
        transform.ProcessEvents(count, words.data(), offsets.data());
}
