/*
 * Keeps one vector of samples per channel and shifts or wraps its contents around a shared filled
 * count. Append writes at that count and raises it, while Advance and Consume move what remains to
 * the front and lower it. The ring methods treat the same count as a write index, so the two ways
 * of use should not be mixed on the same contents. Changes of size go through Init, which renews
 * the channel pointers.
 */
#include "DSP/Toolbox/Blocks/DataTail.h"

#include "Vec/Memory.h"

#include <algorithm>

namespace DSP
{
namespace
{

void Move(std::uint32_t count, const float* source, float* destination)
{
    Vec::Move_32f(count, source, destination);
}

void Move(std::uint32_t count, const double* source, double* destination)
{
    Vec::Move_64f(count, source, destination);
}

} // namespace

template <class T>
DataTailT<T>& DataTailT<T>::operator=(const DataTailT& other)
{
    m_storage = other.m_storage;
    m_filled = other.m_filled;
    // The pointers must lead into this object's own storage, so they are rebuilt and not copied.
    // Init comes last because it works on the storage and filled count already taken over.
    Init(other.m_format, TailContents::Keep);
    return *this;
}

template <class T>
void DataTailT<T>::Init(const DataTailFormat& format, TailContents contents)
{
    m_format = format;
    // GetSize reads the format, so this must follow its assignment.
    m_filled = std::min(m_filled, GetSize());
    m_storage.resize(format.channels);
    m_pointers.resize(format.channels);
    m_offsetPointers.resize(format.channels);
    for (std::uint32_t channel = 0; channel < format.channels; ++channel)
    {
        m_storage[channel].resize(GetSize());
        m_pointers[channel] = m_storage[channel].data();
    }
    if (contents == TailContents::Clear)
        Fill(0);
}

template <class T>
void DataTailT<T>::SetBlockSize(std::uint32_t capacity)
{
    // Cutting the channels down to the history first makes Init fill the room behind it with
    // zeros, so no old block data survives.
    for (std::vector<T>& channel : m_storage)
        channel.resize(m_format.history);
    m_filled = m_format.history;
    // Without a history the capacity is at least 1, so the size never becomes 0 here.
    m_format.capacity = m_format.history == 0 ? std::max(capacity, 1u) : capacity;
    Init(m_format, TailContents::Keep);
}

template <class T>
void DataTailT<T>::SetHistory(std::uint32_t history)
{
    // Init clears the contents, so they are put back from a copy.
    DataTailT before = *this;
    const std::uint32_t oldHistory = m_format.history;
    m_format.history = history;
    Init(m_format);

    // Shrinking a full history from 10 to 4 drops the 6 oldest frames and appends the other 4 at
    // the front. Growing it from 4 to 10 drops none and appends the 4 after 6 frames of silence.
    const std::uint32_t dropped = std::min(oldHistory - std::min(oldHistory, history), before.m_filled);
    m_filled = history - std::min(oldHistory, history);
    Append(before.Pointers(), before.m_filled - dropped, dropped);
}

template <class T>
void DataTailT<T>::Reserve(std::uint32_t channels, std::uint32_t frames)
{
    m_format.channels = channels;
    // The size never shrinks: with a history of 4 and a capacity of 8, asking for 20 frames gives
    // a capacity of 16, and asking for 5 leaves it at 8.
    m_format.capacity = std::max({GetSize(), frames, 1u}) - m_format.history;
    Init(m_format, TailContents::Keep);
}

template <class T>
void DataTailT<T>::Append(const T* const* source, std::uint32_t frames, std::uint32_t sourceOffset)
{
    // Nothing checks the room here, so the filled count plus the new frames must not exceed
    // GetSize.
    for (std::uint32_t channel = 0; channel < m_format.channels; ++channel)
        Move(frames, source[channel] + sourceOffset, m_pointers[channel] + m_filled);
    m_filled += frames;
}

template <class T>
void DataTailT<T>::Advance(std::uint32_t frames)
{
    // Without this return, advancing by 0 would still cut the contents down to the history.
    if (frames == 0)
        return;
    const std::uint32_t dropped = std::min(frames, m_filled);
    MoveToFront(dropped, std::min(m_filled - dropped, m_format.history));
}

template <class T>
void DataTailT<T>::Consume(std::uint32_t frames)
{
    const std::uint32_t dropped = std::min(frames, m_filled);
    MoveToFront(dropped, m_filled - dropped);
}

template <class T>
void DataTailT<T>::MoveToFront(std::uint32_t from, std::uint32_t frames)
{
    // Source and destination overlap when fewer frames are dropped than kept, so Move has to cope
    // with that.
    for (T* channel : m_pointers)
        Move(frames, channel + from, channel);
    m_filled = frames;
}

template <class T>
void DataTailT<T>::Fill(T value)
{
    for (T* channel : m_pointers)
        std::fill_n(channel, GetSize(), value);
    m_filled = m_format.history;
}

template <class T>
void DataTailT<T>::WriteCircular(const T* const* source, std::uint32_t frames, std::uint32_t sourceOffset)
{
    // Of a source longer than the ring only the newest frames are written, as the older ones would
    // be overwritten anyway. An empty ring returns before the modulo below could divide by zero.
    const std::uint32_t kept = std::min(frames, GetSize());
    if (kept == 0)
        return;

    // In a ring of 8 with the write index at 6, five frames split into two at the end and three at
    // the start, and the index becomes 3.
    const std::uint32_t beforeEnd = std::min(kept, GetSize() - m_filled);
    for (std::uint32_t channel = 0; channel < m_format.channels; ++channel)
    {
        const T* newest = source[channel] + sourceOffset + (frames - kept);
        Move(beforeEnd, newest, m_pointers[channel] + m_filled);
        Move(kept - beforeEnd, newest + beforeEnd, m_pointers[channel]);
    }
    m_filled = (m_filled + kept) % GetSize();
}

template <class T>
void DataTailT<T>::ReadCircular(T* const* destination, std::uint32_t frames, std::int32_t position,
                                std::uint32_t destinationOffset, std::uint32_t channel) const
{
    const std::int64_t size = GetSize();
    if (frames == 0 || size == 0)
        return;

    // The remainder of a negative position is negative, so the size is added before the last
    // modulo. In a ring of 8 with the write index at 3, position -5 starts at 6.
    const auto start = static_cast<std::uint32_t>((m_filled + position % size + size) % size);
    // The read wraps only once, so the frames asked for must not exceed the size.
    const std::uint32_t beforeEnd = std::min(frames, GetSize() - start);
    for (std::uint32_t index = 0; index < m_format.channels; ++index)
    {
        if (channel != kAllChannels && channel != index)
            continue;
        T* target = destination[index] + destinationOffset;
        Move(beforeEnd, m_pointers[index] + start, target);
        Move(frames - beforeEnd, m_pointers[index], target + beforeEnd);
    }
}

template <class T>
T* const* DataTailT<T>::PointersAt(std::uint32_t offset)
{
    for (std::uint32_t channel = 0; channel < m_format.channels; ++channel)
        m_offsetPointers[channel] = m_pointers[channel] + offset;
    return m_offsetPointers.data();
}

// The member definitions live here, so another sample type needs its own line.
template class DataTailT<float>;
template class DataTailT<double>;

} // namespace DSP
