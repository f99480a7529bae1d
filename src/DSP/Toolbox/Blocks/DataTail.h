#pragma once

#include <cstdint>
#include <vector>

namespace DSP
{

struct DataTailFormat
{
    std::uint32_t channels = 0;
    std::uint32_t sampleRate = 0; ///< Only carried along.
    std::uint32_t capacity = 0;   ///< Room for one block.
    std::uint32_t history = 0;    ///< Past frames kept in front of the block.
};

enum class TailContents
{
    Clear, ///< Start with a history of silence.
    Keep
};

/// Planar audio that keeps the end of the past directly in front of the current block, so that a filter can read
/// across the seam: Append a block, work on history and block together, then Advance by the block.
///
/// It also serves as a queue (Append, Consume) or a ring (WriteCircular, ReadCircular). Callers keep within its size.
/// Channel pointers last until the size is next changed.
template <class T>
class DataTailT
{
public:
    static constexpr std::uint32_t kAllChannels = ~0u;

    DataTailT() = default;
    DataTailT(std::uint32_t channels, std::uint32_t capacity) { Init({.channels = channels, .capacity = capacity}); }
    DataTailT(const DataTailT& other) { *this = other; }
    DataTailT& operator=(const DataTailT& other);

    void Init(const DataTailFormat& format, TailContents contents = TailContents::Clear);
    /// Keeps the history and drops the rest.
    void SetBlockSize(std::uint32_t capacity);
    /// Drops the oldest frames, or puts silence in front of them.
    void SetHistory(std::uint32_t history);
    /// Makes room for at least `frames` in all, keeping the contents.
    void Reserve(std::uint32_t channels, std::uint32_t frames);

    void Append(const T* const* source, std::uint32_t frames, std::uint32_t sourceOffset = 0);
    /// Drops frames from the front and keeps at most the history of what follows them.
    void Advance(std::uint32_t frames);
    /// Drops frames from the front and keeps all the rest.
    void Consume(std::uint32_t frames);
    /// Sets every frame, and counts the history as filled.
    void Fill(T value);

    /// As a ring, the filled count is the write index.
    void WriteCircular(const T* const* source, std::uint32_t frames, std::uint32_t sourceOffset = 0);
    /// `position` is relative to the write index, so the past is negative.
    void ReadCircular(T* const* destination, std::uint32_t frames, std::int32_t position,
                      std::uint32_t destinationOffset = 0, std::uint32_t channel = kAllChannels) const;

    T* operator[](std::size_t channel) { return m_pointers[channel]; }
    const T* operator[](std::size_t channel) const { return m_pointers[channel]; }
    T* const* Pointers() { return m_pointers.data(); }
    /// One pointer per channel, `offset` frames in. The next call overwrites them.
    T* const* PointersAt(std::uint32_t offset);

    const DataTailFormat& GetFormat() const { return m_format; }
    std::uint32_t GetSize() const { return m_format.history + m_format.capacity; }
    std::uint32_t GetFilled() const { return m_filled; }
    void SetFilled(std::uint32_t frames) { m_filled = frames; }

private:
    void MoveToFront(std::uint32_t from, std::uint32_t frames);

    DataTailFormat m_format;
    std::uint32_t m_filled = 0;
    std::vector<std::vector<T>> m_storage;
    std::vector<T*> m_pointers;
    std::vector<T*> m_offsetPointers;
};

class DataTail : public DataTailT<float>
{
public:
    using DataTailT::DataTailT;
};

} // namespace DSP
