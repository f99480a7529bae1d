#pragma once

#include <cstdint>
#include <memory>

namespace DSP
{

class Region;

/// What an offline host provides for an element to be run over stored audio. Positions are in frames, audio is
/// planar, and every call comes on the thread that started the work.
class RegionSource
{
public:
    virtual ~RegionSource() = default;

    /// Nothing at or beyond it is read or written.
    virtual std::uint64_t GetLength() = 0;
    /// The selection; a count of 0 means that there is nothing to render.
    virtual void GetRange(std::uint64_t& first, std::uint64_t& count) = 0;
    virtual std::shared_ptr<Region> GetRegion() = 0;
    /// Passes on ElementImpl::GetTailInfo.
    virtual void SetTail(std::uint32_t frames, bool flag) = 0;

    /// Answering false ends the work as a failure.
    virtual bool Read(std::uint64_t position, std::uint32_t frames, float* const* channels) = 0;
    virtual bool Write(std::uint64_t position, std::uint32_t frames, const float* const* channels) = 0;

    virtual bool IsCancelled() = 0;
    /// From 0 to 1 over the whole work.
    virtual void SetProgress(float progress) = 0;
    virtual void SetStatusText(const char* text) = 0;
};

} // namespace DSP
