#pragma once

#include "DSP/Toolbox/Offline/EdgeFade.h"
#include "DSP/Toolbox/Offline/RegionMixer.h"
#include "DSP/Toolbox/Regions/Region.h"

class String;

namespace DSP
{

class ElementImpl;

/// Offline work stands in for the processing thread, so that is whose latency it asks for.
constexpr std::uint32_t kOfflineRole = 0;

/// One run of an element over one region, in place in the source.
///
/// The original and the processed audio wait in two queues that both begin at the same frame of the source; the
/// element's latency is taken out on the way in. The mixer therefore always gets whole, aligned blocks, however the
/// element's output is cut up.
class RegionPass
{
public:
    RegionPass(ElementImpl& element, RegionSource& source, const Region& region);

    /// False if the source fails or cancels, or the element stops producing. What was written until then stays.
    bool Run(const String& label, float progressFrom, float progressTo);

private:
    std::uint32_t BlendFrames() const;
    float TransitionTime() const;
    /// Returns how far beyond the region the work reaches on either side.
    std::uint64_t CreateMixer();
    bool LoadFades();
    bool RunBlocks(float progressFrom, float progressTo);

    /// The frames that the element has still to deliver, including those that flush all latency out.
    std::uint64_t FramesOwed() const;
    bool FeedElement();
    void QueueProcessed(std::uint32_t framesFed);
    bool MixAndWrite();

    ElementImpl& m_element;
    RegionSource& m_source;
    const Region& m_region;
    const SampleRange m_range;
    const std::uint32_t m_channels;
    const float m_sampleRate;
    const bool m_bWrites;

    std::unique_ptr<RegionMixer> m_pMixer;
    std::vector<EdgeFade> m_fades;
    DataTail m_block;
    DataTail m_dry;
    DataTail m_wet;

    std::uint64_t m_start = 0;
    std::uint64_t m_length = 0;
    // Counted from m_start.
    std::uint64_t m_read = 0;
    std::uint64_t m_processed = 0;
    std::uint64_t m_mixed = 0;

    std::uint64_t m_latencyLeft = 0;
    std::uint64_t m_framesFlushed = 0; ///< Silence fed since the element last delivered.
};

} // namespace DSP
