/*
 * Keeps an area of the time-frequency plane as polygon geometry with a blend time, saves and
 * restores it, and answers questions about its bounds and shape. Read and Write share one layout:
 * magic word, version byte, blend time, loops, then polys, with each list led by its count. Read
 * hands over a region only once its coordinates proved finite and its polys proved to name each
 * loop exactly once. Bounds come from the geometry as doubles and are narrowed here to whole
 * frames and floats.
 */
#include "DSP/Toolbox/Regions/Region.h"

#include "Util/Files/DataStream.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace DSP
{
namespace
{

constexpr std::uint32_t kMagic = 0xA7EA00;
constexpr std::uint8_t kVersion = 0;
constexpr std::uint64_t kLastFrame = std::numeric_limits<std::uint64_t>::max();

/// A count and that many items. The list grows only by items that were really read, so a false count runs into the
/// end of the stream before it can claim memory.
template <class ReadItem>
auto ReadList(Util::DataStream& stream, ReadItem readItem)
{
    std::vector<decltype(readItem(stream))> items;
    for (std::uint32_t left = stream.GetUInt(); left > 0; --left)
        items.push_back(readItem(stream));
    return items;
}

std::uint32_t ReadIndex(Util::DataStream& stream)
{
    return stream.GetUInt();
}

Vertex ReadVertex(Util::DataStream& stream)
{
    // Initializers in braces run from left to right, so the time is read before the frequency, the
    // order in which WriteGeometry inserts them.
    return {.t = stream.GetDouble(), .f = stream.GetDouble()};
}

EdgeLoop ReadLoop(Util::DataStream& stream)
{
    return ReadList(stream, ReadVertex);
}

Poly ReadPoly(Util::DataStream& stream)
{
    return {.outer = ReadIndex(stream), .holes = ReadList(stream, ReadIndex)};
}

// NaN has no place in an ordering, and RegionTimeSlicer sorts what it computes from these
// coordinates. Empty lists pass.
bool AreFinite(const std::vector<EdgeLoop>& loops)
{
    return std::ranges::all_of(loops,
                               [](const EdgeLoop& loop) { return std::ranges::all_of(loop, &Vertex::IsFinite); });
}

// After sorting, the right size, no equal neighbours and a last index below loopCount leave only 0
// to loopCount - 1. With 3 loops, {0, 2, 1} passes, {0, 1, 1} fails on the repeat and {0, 1, 3} on
// its last index.
bool NameEachLoopOnce(const std::vector<Poly>& polys, std::size_t loopCount)
{
    std::vector<std::uint32_t> named;
    for (const Poly& poly : polys)
    {
        named.push_back(poly.outer);
        named.insert(named.end(), poly.holes.begin(), poly.holes.end());
    }
    std::ranges::sort(named);
    return named.size() == loopCount && std::ranges::adjacent_find(named) == named.end() &&
           (named.empty() || named.back() < loopCount);
}

void WriteCount(Util::DataStream& stream, std::size_t count)
{
    stream.Insert(static_cast<std::uint32_t>(count));
}

void WriteGeometry(Util::DataStream& stream, const PolyRegion& geometry)
{
    WriteCount(stream, geometry.GetLoops().size());
    for (const EdgeLoop& loop : geometry.GetLoops())
    {
        WriteCount(stream, loop.size());
        for (const Vertex& vertex : loop)
            stream.Insert(vertex.t).Insert(vertex.f);
    }

    WriteCount(stream, geometry.GetPolys().size());
    for (const Poly& poly : geometry.GetPolys())
    {
        stream.Insert(poly.outer);
        WriteCount(stream, poly.holes.size());
        for (const std::uint32_t hole : poly.holes)
            stream.Insert(hole);
    }
}

} // namespace

std::uint64_t SampleRange::Length() const
{
    // The range from 0 to the last frame holds 2^64 frames. Capping the difference before adding 1
    // gives 2^64 - 1 there instead of wrapping to 0; frames 10 to 19 give 9 + 1 = 10.
    return IsEmpty() ? 0 : std::min(end - start, kLastFrame - 1) + 1;
}

std::uint64_t FrameAt(double samples)
{
    // As a double the limit rounds up to 2^64, so a value below it fits the integer type and the
    // cast further down is defined.
    if (samples >= static_cast<double>(kLastFrame))
        return kLastFrame;
    // Drops the fraction, so 2.9 falls in frame 2. Negative times and NaN fail the comparison and
    // give 0.
    return samples > 0 ? static_cast<std::uint64_t>(samples) : 0;
}

Region::Region(PolyRegion geometry, float blendTime) : m_geometry(std::move(geometry)), m_blendTime(blendTime) {}

std::unique_ptr<Region> Region::Read(Util::DataStream& stream)
{
    try
    {
        if (stream.GetUInt() != kMagic)
            return nullptr;
        // The byte has to be consumed whatever it holds, since the blend time follows it.
        [[maybe_unused]] const std::uint8_t version = stream.GetUChar();
        const float blendTime = stream.GetFloat();
        std::vector<EdgeLoop> loops = ReadList(stream, ReadLoop);
        std::vector<Poly> polys = ReadList(stream, ReadPoly);
        if (!AreFinite(loops) || !NameEachLoopOnce(polys, loops.size()))
            return nullptr;
        return std::make_unique<Region>(PolyRegion(std::move(polys), std::move(loops)), blendTime);
    }
    catch (const Util::Exception::DataStreamIO&)
    {
        return nullptr;
    }
}

bool Region::Write(Util::DataStream& stream) const
{
    try
    {
        stream.Insert(kMagic).Insert(kVersion).Insert(m_blendTime);
        WriteGeometry(stream, m_geometry);
        return true;
    }
    catch (const Util::Exception::DataStreamIO&)
    {
        return false;
    }
}

void Region::Dump() const
{
    std::printf("PolyRegion: ");
    for (int index = 0; const Poly& poly : m_geometry.GetPolys())
    {
        std::printf("\tPoly %d edgeloops: %d", index++, poly.outer);
        for (const std::uint32_t hole : poly.holes)
            std::printf(",%d", hole);
        std::printf("\n");
    }
    for (int index = 0; const EdgeLoop& loop : m_geometry.GetLoops())
    {
        std::printf("\t edge loop %d vertices: ", index++);
        for (const Vertex& vertex : loop)
            std::printf(&vertex == loop.data() ? "%a,%a" : " %a,%a", vertex.t, vertex.f);
        std::printf("\n");
    }
}

void Region::GetBounds(SampleRange& samples, FrequencyRange& frequencies) const
{
    samples = GetSampleRange();
    frequencies = GetFrequencyRange();
}

SampleRange Region::GetSampleRange() const
{
    const Extent& time = m_geometry.GetBounds().time;
    // Without the second test, a region from -10 to -5 would be clamped to frame 0 at both ends
    // and count as one frame. One from -5.5 to 3.7 gives frames 0 to 3.
    if (time.IsEmpty() || time.hi < 0)
        return {};
    return {FrameAt(time.lo), FrameAt(time.hi)};
}

FrequencyRange Region::GetFrequencyRange() const
{
    const Extent& frequency = m_geometry.GetBounds().frequency;
    return {static_cast<float>(frequency.lo), static_cast<float>(frequency.hi)};
}

bool Region::IsRectangle() const
{
    // A hole is a second loop, so a rectangle with a hole does not count. The size checks come
    // first so that index 0 exists when it is used.
    return m_geometry.GetPolys().size() == 1 && m_geometry.GetLoops().size() == 1 && m_geometry.IsRectangle(0);
}

bool Region::IsFullBandRectangle(float sampleRate) const
{
    const FrequencyRange band = GetFrequencyRange();
    return IsRectangle() && band.lo == 0 && band.hi == sampleRate / 2;
}

void Region::Translate(std::int64_t samples, float hertz)
{
    m_geometry.Translate(static_cast<double>(samples), hertz);
}

bool Region::Equals(const Region& other) const
{
    return m_blendTime == other.m_blendTime && m_geometry.Equals(other.m_geometry);
}

std::unique_ptr<Region> Region::Clone() const
{
    // Region cannot be copied, so a new one is built from its two members. A derived class that
    // does not override this gets a plain Region back.
    return std::make_unique<Region>(m_geometry, m_blendTime);
}

} // namespace DSP
