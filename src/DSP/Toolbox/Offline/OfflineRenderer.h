#pragma once

#include "DSP/Element/RegionRenderer.h"

namespace DSP
{

/// Runs elements over stored audio, on the calling thread. The element must not be playing meanwhile.
class OfflineRenderer final : public RegionRenderer
{
public:
    /// Makes the offline operations of every element work. Calling it again does no harm.
    static void Install();

    /// Lets waiting parameter changes take effect, then renders the source's region.
    bool ProcessSource(ElementImpl& element, RegionSource& source) const override;
    /// Polys that lie far apart in time are rendered separately, with the element reset in between.
    bool ProcessRegions(ElementImpl& element, RegionSource& source) const override;
    bool ProcessRegion(ElementImpl& element, RegionSource& source, Region& region, const String& label,
                       float progressFrom, float progressTo) const override;

    /// Loads the source's range with a margin on either side; what lies outside the source is silence.
    bool ReadSourceSpan(ElementImpl& element, std::uint32_t margin, DataTail& tail, RegionSource& source,
                        std::uint64_t& first, std::uint64_t& count) const override;
    /// Stores such a span again, margins included.
    bool WriteSourceSpan(ElementImpl& element, std::uint64_t first, std::uint64_t count, std::uint32_t margin,
                         float** channels, RegionSource& destination) const override;
};

} // namespace DSP
