/*
 * Streams one stretch of the source through the element block by block and writes the result back
 * to the same place. Run settles the stretch, the mixer and the fades; RunBlocks then alternates
 * between FeedElement, which queues the original and the processed audio, and MixAndWrite, which
 * drains both queues one block at a time. Once the stretch has been read, silence is fed until
 * FramesOwed finds that the latencies of element and mixer are flushed out as well.
 */
#include "DSP/Toolbox/Offline/RegionPass.h"

#include "DSP/Element/ElementImpl.h"
#include "DSP/Toolbox/Offline/BandMixer.h"
#include "DSP/Toolbox/Offline/MaskMixer.h"
#include "DSP/Toolbox/Offline/RegionSource.h"

#include <algorithm>
#include <cmath>

namespace DSP
{
namespace
{

constexpr double kSecondsPerMillisecond = 0.001;
constexpr std::uint64_t kLongestBlend = 1u << 28;

/// An element that answers this much silence with nothing at all has stopped for good.
constexpr float kLongestStallSeconds = 60;

void Enqueue(DataTail& queue, DataTail& block, std::uint32_t first, std::uint32_t frames)
{
    queue.Reserve(block.GetFormat().channels, queue.GetFilled() + frames);
    queue.Append(block.Pointers(), frames, first);
}

// Clears the storage behind the filled part without counting it as filled. The queue must already
// have room for that many frames, which Run provides by making it one mixer block long.
void PadWithSilence(DataTail& queue, std::uint32_t frames)
{
    if (queue.GetFilled() >= frames)
        return;
    for (std::uint32_t channel = 0; channel < queue.GetFormat().channels; ++channel)
        std::fill(queue[channel] + queue.GetFilled(), queue[channel] + frames, 0.0f);
}

std::uint32_t AtMost(std::uint64_t frames, std::uint32_t limit)
{
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(frames, limit));
}

} // namespace

// The element, source and region are held by reference and must outlive the pass.
RegionPass::RegionPass(ElementImpl& element, RegionSource& source, const Region& region)
    : m_element(element),
      m_source(source),
      m_region(region),
      m_range(region.GetSampleRange()),
      m_channels(element.GetNumChannels()),
      m_sampleRate(element.GetSampleRate()),
      m_bWrites(element.WritesOutput()),
      m_latencyLeft(element.GetLatency(kOfflineRole))
{}

bool RegionPass::Run(const String& label, float progressFrom, float progressTo)
{
    const std::uint64_t sourceLength = m_source.GetLength();
    if (!m_range.IsEmpty() && m_range.start < sourceLength)
    {
        // The mixer comes first, because its margin settles the stretch and its block size the
        // buffers. The range's end is its last frame, not one past it: 1000 to 1999 with a margin
        // of 100 in a source of 5000 gives m_start 900 and m_length 1200.
        const std::uint64_t margin = CreateMixer();
        const std::uint64_t end = std::min(m_range.end, sourceLength - 1) + 1;
        m_start = m_range.start - std::min(margin, m_range.start);
        m_length = end + std::min(margin, sourceLength - end) - m_start;
        m_block = m_dry = m_wet = DataTail(m_channels, m_pMixer->GetBlockSize());
        if (!LoadFades())
            return false;

        m_source.SetStatusText(String("Running %1%2").Arg(m_element.GetName()).Arg(label).GetCString());
        if (!RunBlocks(progressFrom, std::max(progressFrom, progressTo)))
            return false;
    }
    m_source.SetProgress(progressTo);
    // RunBlocks leaves its loop on a cancel without reporting failure, so the cancel is turned
    // into false here.
    return !m_source.IsCancelled();
}

std::uint32_t RegionPass::BlendFrames() const
{
    const std::uint64_t wanted = FrameAt(std::round(m_region.GetBlendTime() * kSecondsPerMillisecond * m_sampleRate));
    // Half the range at most, so that the blends at its two ends cannot meet: 30 ms at 48000 Hz is
    // 1440 frames, but a range of 2000 frames allows only 1000.
    return m_bWrites ? static_cast<std::uint32_t>(std::min({wanted, m_range.Length() / 2, kLongestBlend})) : 0;
}

// A narrow band needs a long filter to resolve it, and a short region needs a short one so as not to be smeared.
float RegionPass::TransitionTime() const
{
    constexpr float kUsualSeconds = 0.05f;
    constexpr float kShortestSeconds = 0.001f;
    constexpr float kLongestSeconds = 2.0f;
    constexpr float kEdgeShareOfBand = 0.05f;
    constexpr float kNarrowEdgeHz = 32;
    constexpr float kShortRegionSeconds = 0.8f;

    const FrequencyRange band = m_region.GetFrequencyRange();
    const float edgeWidth = (band.hi - band.lo) * kEdgeShareOfBand;
    // Written so that a width that is not a number ends here too, along with zero, which could not
    // be divided by.
    if (!(edgeWidth > 0))
        return kLongestSeconds;

    const float narrowness = std::max(1.0f, kNarrowEdgeHz / edgeWidth);
    const float shortness = std::max(1.0f, m_sampleRate * kShortRegionSeconds / static_cast<float>(m_range.Length()));
    // A band of 200 Hz has edges of 10 Hz and a narrowness of 3.2, which gives 0.16 s. At 48000 Hz
    // a region of 19200 frames has a shortness of 2 and halves that to 0.08 s.
    return std::clamp(narrowness * kUsualSeconds / shortness, kShortestSeconds, kLongestSeconds);
}

std::uint64_t RegionPass::CreateMixer()
{
    // The base mixer leaves the processed audio as it is. A margin of half a blend centres each
    // fade on the region's edge.
    if (!m_bWrites || m_region.IsFullBandRectangle(m_sampleRate))
    {
        m_pMixer = std::make_unique<RegionMixer>();
        return BlendFrames() / 2;
    }

    m_source.SetStatusText("Initializing crossover");
    if (m_region.IsRectangle())
    {
        m_pMixer =
            std::make_unique<BandMixer>(m_channels, m_sampleRate, m_region.GetFrequencyRange(), TransitionTime());
        return BlendFrames() / 2;
    }

    const MaskMixer::Settings settings{.channels = m_channels,
                                       .sampleRate = m_sampleRate,
                                       .transitionTime = TransitionTime(),
                                       .blendFrames = BlendFrames()};
    auto mixer = std::make_unique<MaskMixer>(m_region.GetGeometry(), settings);
    // Read through the concrete type, as the base has no such method, and before the move empties
    // the pointer.
    const std::uint64_t spread = mixer->GetSpread();
    m_pMixer = std::move(mixer);
    return spread;
}

// A mask does its own blending, and at the ends of the source there is nothing to blend with.
bool RegionPass::LoadFades()
{
    const std::uint32_t blend = BlendFrames();
    if (blend == 0 || !m_region.IsRectangle())
        return true;

    if (m_range.start > 0)
        m_fades.emplace_back(EdgeFade::Direction::IntoRegion, m_start, blend);
    // The stretch ends half a blend past the region, so starting one blend before that end puts
    // the edge in the middle of the fade.
    if (m_range.end < m_source.GetLength() - 1)
        m_fades.emplace_back(EdgeFade::Direction::OutOfRegion, m_start + m_length - blend, blend);
    // Loading happens before the first block is written, while the source still holds its audio
    // from before this pass.
    return std::ranges::all_of(m_fades, [this](EdgeFade& fade) { return fade.Load(m_source, m_channels); });
}

bool RegionPass::RunBlocks(float progressFrom, float progressTo)
{
    const std::uint32_t blockSize = m_pMixer->GetBlockSize();
    for (std::uint64_t block = 0; FramesOwed() > 0; ++block)
    {
        // The total is estimated anew each round, as the element decides how fast it delivers.
        // With 20000 frames owed and blocks of 8192 it is 3. The loop condition keeps it above
        // zero.
        const std::uint64_t blocks = block + (FramesOwed() + blockSize - 1) / blockSize;
        m_source.SetProgress(
            std::lerp(progressFrom, progressTo, static_cast<float>(block) / static_cast<float>(blocks)));
        if (m_source.IsCancelled())
            break;

        if (!FeedElement())
            return false;
        // Only whole blocks are mixed until nothing more is owed; then the remainder goes out as a
        // padded block. A pass that does not write queues nothing and never gets in here.
        while (m_wet.GetFilled() >= blockSize || (m_wet.GetFilled() > 0 && FramesOwed() == 0))
            if (!MixAndWrite())
                return false;
    }
    return true;
}

std::uint64_t RegionPass::FramesOwed() const
{
    // For a length of 1200, a mixer latency of 512 and an element latency of 256, 1968 frames are
    // owed at first. Feeding 1000 uses up the 256 and delivers 744, which leaves 968.
    const std::uint64_t needed = m_length + m_pMixer->GetLatency();
    return m_processed < needed ? m_latencyLeft + needed - m_processed : 0;
}

bool RegionPass::FeedElement()
{
    const std::uint32_t blockSize = m_pMixer->GetBlockSize();
    const std::uint32_t fresh = AtMost(m_length - m_read, blockSize);
    // The block still holds the last output, and whatever the read does not cover must be silence.
    m_block.Fill(0);
    if (fresh > 0 && !m_source.Read(m_start + m_read, fresh, m_block.Pointers()))
        return false;
    // The original has to be queued now, because Process overwrites the block in place.
    if (m_bWrites)
        Enqueue(m_dry, m_block, 0, fresh);

    // The start marker needs m_read before it advances and the end marker after. With 10000 frames
    // in blocks of 8192, the first block has start 0 and no end, the second has end 1808, and
    // blocks of pure silence have end 0.
    const checked_uint startMarker = m_read == 0 ? 0u : checked_uint();
    m_read += fresh;
    m_element.SetOfflineBlockInfo(startMarker, m_read == m_length ? fresh : checked_uint());

    // A short last block also takes along silence for flushing: in the example above, a latency of
    // 256 makes the second call 2064 frames long.
    const std::uint32_t frames =
        m_element.NeedsFullBlocks() ? blockSize : std::max(fresh, AtMost(FramesOwed(), blockSize));
    std::vector<float*> channels(m_block.Pointers(), m_block.Pointers() + m_channels);
    m_element.Process(frames, channels.data());

    const std::uint64_t owedBefore = FramesOwed();
    QueueProcessed(frames);
    // Skipping latency lowers the debt too, so it counts as progress and not as a stall.
    m_framesFlushed = fresh == 0 && FramesOwed() == owedBefore ? m_framesFlushed + frames : 0;
    return static_cast<float>(m_framesFlushed) <= kLongestStallSeconds * m_sampleRate;
}

// What counts as output lies at the end of the block: all that an element says it has produced, or else all that
// comes after its latency.
void RegionPass::QueueProcessed(std::uint32_t framesFed)
{
    std::uint32_t frames = framesFed;
    if (const checked_uint reported = m_element.GetOutputFrameCount(); reported.IsValid())
    {
        frames = std::min(reported.Value(), m_block.GetSize());
        // An element that reports its output has already left its latency out of the count, so
        // none may be skipped on top.
        m_latencyLeft = 0;
    }
    const std::uint32_t skipped = AtMost(m_latencyLeft, frames);
    m_latencyLeft -= skipped;
    frames -= skipped;

    // With 1000 frames fed and 256 of them skipped, the 744 kept start at frame 256. If more is
    // reported than was fed, the copy starts at 0.
    if (m_bWrites)
        Enqueue(m_wet, m_block, framesFed - std::min(frames, framesFed), frames);
    m_processed += frames;
}

bool RegionPass::MixAndWrite()
{
    const std::uint32_t blockSize = m_pMixer->GetBlockSize();
    PadWithSilence(m_dry, blockSize);
    PadWithSilence(m_wet, blockSize);
    m_pMixer->Mix(m_dry, m_wet, m_start + m_mixed);

    // The mixer's output trails its input, and only the frames of this pass are written.
    const std::uint64_t latency = m_pMixer->GetLatency();
    // Counted in mixer output. With a latency of 1500 and blocks of 1024, the first block writes
    // nothing; the second starts at 1500, which is 476 frames into the block, and writes 548
    // frames to m_start.
    const std::uint64_t first = std::max(m_mixed, latency);
    const std::uint64_t end = std::min(m_mixed + blockSize, m_length + latency);
    if (first < end)
    {
        float* const* output = m_wet.PointersAt(static_cast<std::uint32_t>(first - m_mixed));
        const std::uint64_t position = m_start + first - latency;
        const auto frames = static_cast<std::uint32_t>(end - first);
        for (const EdgeFade& fade : m_fades)
            fade.Apply(output, position, frames);
        if (!m_source.Write(position, frames, output))
            return false;
    }

    // Both queues give up the same number of frames, which keeps their fronts on the same source
    // frame.
    m_dry.Consume(blockSize);
    m_wet.Consume(blockSize);
    m_mixed += blockSize;
    return true;
}

} // namespace DSP
