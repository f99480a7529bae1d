#pragma once

#include <cstdint>

class String;

namespace DSP
{

class DataTail;
class ElementImpl;
class Region;
class RegionSource;

/// Does the offline work of all elements. It lives in the signal toolbox, above the element model.
class RegionRenderer
{
public:
    /// Process-wide, and not owned. Without a renderer, every element's offline operations answer false.
    static void Install(const RegionRenderer* renderer);
    static const RegionRenderer* GetInstalled();

    virtual ~RegionRenderer() = default;

    virtual bool ProcessSource(ElementImpl& element, RegionSource& source) const = 0;
    virtual bool ProcessRegions(ElementImpl& element, RegionSource& source) const = 0;
    virtual bool ProcessRegion(ElementImpl& element, RegionSource& source, Region& region, const String& label,
                               float progressFrom, float progressTo) const = 0;

    virtual bool ReadSourceSpan(ElementImpl& element, std::uint32_t margin, DataTail& tail, RegionSource& source,
                                std::uint64_t& first, std::uint64_t& count) const = 0;
    virtual bool WriteSourceSpan(ElementImpl& element, std::uint64_t first, std::uint64_t count, std::uint32_t margin,
                                 float** channels, RegionSource& destination) const = 0;
};

} // namespace DSP
