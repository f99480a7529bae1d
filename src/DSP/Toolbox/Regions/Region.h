#pragma once

#include "DSP/Toolbox/Regions/PolyRegion.h"
#include "Util/Object/noncopyable.h"

#include <memory>

namespace Util
{
class DataStream;
}

namespace DSP
{

/// Frames from `start` to `end`, both included; empty while `end` is below `start`.
struct SampleRange
{
    std::uint64_t start = 1;
    std::uint64_t end = 0;

    bool IsEmpty() const { return end < start; }
    /// Saturates for the one range whose length does not fit.
    std::uint64_t Length() const;

    bool operator==(const SampleRange&) const = default;
};

struct FrequencyRange
{
    float lo = 1;
    float hi = 0;
};

/// The frame that a time in samples falls in, held to the frames that can be counted.
std::uint64_t FrameAt(double samples);

/// An area of the time-frequency plane to be processed, and the time in milliseconds over which its edges blend.
class Region : noncopyable
{
public:
    explicit Region(PolyRegion geometry = {}, float blendTime = 0);
    virtual ~Region() = default;

    /// Null if the stream holds no region, is cut short or contradicts itself.
    static std::unique_ptr<Region> Read(Util::DataStream& stream);
    virtual bool Write(Util::DataStream& stream) const;
    /// Prints the geometry to standard output, without rounding.
    virtual void Dump() const;

    const PolyRegion& GetGeometry() const { return m_geometry; }
    virtual void GetBounds(SampleRange& samples, FrequencyRange& frequencies) const;
    /// Starts no earlier than frame 0; empty for a region that lies wholly before it.
    virtual SampleRange GetSampleRange() const;
    virtual FrequencyRange GetFrequencyRange() const;

    virtual bool HasPolys() const { return !m_geometry.GetPolys().empty(); }
    virtual bool IsRectangle() const;
    /// A rectangle from exactly 0 Hz to exactly half the sample rate.
    virtual bool IsFullBandRectangle(float sampleRate) const;

    virtual float GetBlendTime() const { return m_blendTime; }
    virtual void SetBlendTime(float milliseconds) { m_blendTime = milliseconds; }
    virtual void Translate(std::int64_t samples, float hertz);

    virtual bool Equals(const Region& other) const;
    virtual std::unique_ptr<Region> Clone() const;

private:
    PolyRegion m_geometry;
    float m_blendTime;
};

} // namespace DSP
