/*
 * Renders a selection of stored audio by cutting its region into groups of polys that lie near
 * each other in time and running the element over each group in turn. ProcessRegions does the
 * cutting and divides up the progress scale, while ProcessRegion hands a single group to a
 * RegionPass, which works on the audio. ReadSourceSpan and WriteSourceSpan are a separate pair
 * that load a range with margins and store it again, both relying on the same SourceSpan
 * arithmetic. The renderer itself holds no state.
 */
#include "DSP/Toolbox/Offline/OfflineRenderer.h"

#include "DSP/Element/ElementImpl.h"
#include "DSP/Toolbox/Offline/RegionPass.h"
#include "DSP/Toolbox/Offline/RegionSource.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace DSP
{
namespace
{

constexpr float kLongestGapSeconds = 2;

/// The region's polys in order of time, gathered into one region wherever the gaps between them are short.
std::vector<std::unique_ptr<Region>> GroupByTime(const Region& region, float longestGap)
{
    struct Entry
    {
        const Poly* poly;
        std::uint64_t start;
        std::uint64_t end;
    };

    const std::vector<EdgeLoop>& loops = region.GetGeometry().GetLoops();
    std::vector<Entry> entries;
    for (const Poly& poly : region.GetGeometry().GetPolys())
    {
        const Extent time = RegionBounds::Of(loops[poly.outer]).time;
        entries.push_back({&poly, FrameAt(std::round(time.lo)), FrameAt(std::round(time.hi))});
    }
    // In order of start, a group can be closed by looking no further than the next entry.
    std::ranges::stable_sort(entries, {}, &Entry::start);

    std::vector<std::unique_ptr<Region>> groups;
    PolyRegion group;
    for (auto entry = entries.begin(); entry != entries.end(); ++entry)
    {
        group.AddPoly(loops[entry->poly->outer]);
        for (const std::uint32_t hole : entry->poly->holes)
            group.AddHole(loops[hole]);

        const auto next = std::next(entry);
        // At 48000 Hz and without latency the longest gap is 96000 frames: after a poly that ends
        // at 100000, one that starts at 190000 joins the group and one at 200000 begins a new one.
        // The exchange moves the finished group out and leaves an empty one to fill.
        if (next == entries.end() || static_cast<float>(next->start) > static_cast<float>(entry->end) + longestGap)
            groups.push_back(std::make_unique<Region>(std::exchange(group, {}), region.GetBlendTime()));
    }
    return groups;
}

/// The progress before each group and after the last, by the frames that each has to process.
std::vector<float> ProgressMarks(const std::vector<std::unique_ptr<Region>>& groups, std::uint32_t latency)
{
    // Running totals, one more than there are groups, so that group i owns the stretch from mark i
    // to mark i + 1. Groups of 300 and 100 frames with a latency of 100 give totals of 0, 400 and
    // 600, and so the marks 0, 0.67 and 1.
    std::vector<double> work{0};
    for (const auto& group : groups)
        work.push_back(work.back() + static_cast<double>(group->GetSampleRange().Length()) + latency);

    std::vector<float> marks;
    marks.reserve(work.size());
    for (const double done : work)
        marks.push_back(work.back() > 0 ? static_cast<float>(done / work.back()) : 1.0f);
    return marks;
}

/// A span with its margins, as a buffer holds it, and the part of it that the source has.
struct SourceSpan
{
    std::uint32_t size;
    std::uint32_t offset;
    std::uint64_t position;
    std::uint32_t frames;

    /// Absent if no buffer could hold it.
    static std::optional<SourceSpan> Of(std::uint64_t first, std::uint64_t count, std::uint64_t margin,
                                        std::uint64_t sourceLength)
    {
        constexpr std::uint64_t kLargestSize = std::numeric_limits<std::uint32_t>::max();
        // With the 32-bit margins that the callers pass, testing the count alone first keeps the
        // sum from wrapping around.
        if (count > kLargestSize || count + 2 * margin > kLargestSize)
            return std::nullopt;

        const std::uint64_t size = count + 2 * margin;
        // For first 100, count 1000 and margin 256 in a source of 5000 frames, the size is 1512.
        // Only 100 frames exist before the range, so the source's part starts at position 0, lands
        // at offset 156 and has 1356 frames.
        const std::uint64_t lead = std::min(first, margin);
        const std::uint64_t position = first - lead;
        const std::uint64_t available = sourceLength - std::min(position, sourceLength);
        return SourceSpan{.size = static_cast<std::uint32_t>(size),
                          .offset = static_cast<std::uint32_t>(margin - lead),
                          .position = position,
                          .frames = static_cast<std::uint32_t>(std::min(size - (margin - lead), available))};
    }
};

} // namespace

void OfflineRenderer::Install()
{
    // The static object is built once and keeps its address, so the installed pointer stays valid
    // between calls.
    static const OfflineRenderer renderer;
    RegionRenderer::Install(&renderer);
}

bool OfflineRenderer::ProcessSource(ElementImpl& element, RegionSource& source) const
{
    element.ExecuteProcessCommands();

    std::uint32_t tailFrames = 0;
    bool tailFlag = false;
    // Asked for after the commands have run, so that the answer reflects them.
    element.GetTailInfo(&tailFrames, &tailFlag);
    source.SetTail(tailFrames, tailFlag);
    return element.ProcessRegions(&source);
}

bool OfflineRenderer::ProcessRegions(ElementImpl& element, RegionSource& source) const
{
    std::uint64_t first = 0;
    std::uint64_t count = 0;
    source.GetRange(first, count);
    if (count == 0)
        return true;
    const std::shared_ptr<Region> region = source.GetRegion();
    if (!region || !region->HasPolys())
        return false;

    const std::uint32_t latency = element.GetLatency(kOfflineRole);
    // Every further group costs another latency's worth of frames to flush, so the gap worth
    // bridging grows with the latency.
    const auto groups =
        GroupByTime(*region, kLongestGapSeconds * element.GetSampleRate() + static_cast<float>(latency));
    const std::vector<float> marks = ProgressMarks(groups, latency);
    const auto groupCount = static_cast<std::uint32_t>(groups.size());
    for (std::uint32_t index = 0; index < groupCount; ++index)
    {
        // Keeps what one group left in the element out of the next; the first group starts from
        // the state the caller left.
        if (index > 0)
            element.Reset();
        const String label = groupCount > 1 ? String(" (region %1/%2)").Arg(index + 1).Arg(groupCount) : String();
        if (!element.ProcessRegion(&source, groups[index].get(), label, marks[index], marks[index + 1]))
            return false;
    }
    return true;
}

bool OfflineRenderer::ProcessRegion(ElementImpl& element, RegionSource& source, Region& region, const String& label,
                                    float progressFrom, float progressTo) const
{
    return RegionPass(element, source, region).Run(label, progressFrom, progressTo);
}

bool OfflineRenderer::ReadSourceSpan(ElementImpl& element, std::uint32_t margin, DataTail& tail, RegionSource& source,
                                     std::uint64_t& first, std::uint64_t& count) const
{
    // Both values reach the caller even if the span is then refused as too large.
    source.GetRange(first, count);
    const auto span = SourceSpan::Of(first, count, margin, source.GetLength());
    if (!span)
        return false;

    tail.Init({.channels = element.GetNumChannels(),
               .sampleRate = static_cast<std::uint32_t>(element.GetSampleRate()),
               .capacity = span->size});
    // No frames means that the whole span lies beyond the source, which is not a failure.
    return span->frames == 0 || source.Read(span->position, span->frames, tail.PointersAt(span->offset));
}

bool OfflineRenderer::WriteSourceSpan(ElementImpl& element, std::uint64_t first, std::uint64_t count,
                                      std::uint32_t margin, float** channels, RegionSource& destination) const
{
    // The offset is worked out afresh, so the first frame, count and margin must be those of the
    // matching read.
    const auto span = SourceSpan::Of(first, count, margin, destination.GetLength());
    if (!span)
        return false;

    std::vector<const float*> starts;
    starts.reserve(element.GetNumChannels());
    // The channels begin with the leading margin, so the part of it that falls before the source's
    // first frame is stepped over.
    for (std::uint32_t channel = 0; channel < element.GetNumChannels(); ++channel)
        starts.push_back(channels[channel] + span->offset);
    return span->frames == 0 || destination.Write(span->position, span->frames, starts.data());
}

} // namespace DSP
