/*
 * Collects input samples until a full block is there, lends blocks out as pointers into its own
 * vectors, and returns processed samples through queues that start with silence. Feed opens the
 * call and appends to the inputs, each successful Pull moves m_call.consumed forward, and Finish
 * delivers and closes the call. Given at least one input channel, an outlet's queue and the
 * waiting input together hold m_blockSize - 1 samples between calls, enough to fill each host
 * block. That balance relies on Pull being repeated until it returns false.
 */
#include "DSP/Element/ReblockBuffer.h"

#include <algorithm>

namespace DSP
{
namespace
{

float* ChannelOf(float** channels, std::size_t index)
{
    return channels ? channels[index] : nullptr;
}

void CopyPointers(float** from, std::size_t count, float** to)
{
    for (std::size_t i = 0; to && i < count; ++i)
        to[i] = ChannelOf(from, i);
}

} // namespace

ReblockBuffer::ReblockBuffer(std::uint32_t inputChannels, std::uint32_t outputChannels, std::uint32_t sideChannels)
    : m_inputs(inputChannels), m_outputs(outputChannels), m_sides(sideChannels)
{}

void ReblockBuffer::Init(std::uint32_t maxBlockSize, std::uint32_t reservedBlockSize)
{
    if (m_maxBlockSize >= maxBlockSize && m_reservedBlockSize >= reservedBlockSize)
        return;
    m_maxBlockSize = maxBlockSize;
    m_reservedBlockSize = reservedBlockSize;
    // A reserved size of 0 would wrap round in the subtraction below. The sizes are stored before
    // this, so SetBlockSize can be called before the largest host block is known.
    if (maxBlockSize == 0 || reservedBlockSize == 0)
        return;

    const std::size_t mostWaiting = reservedBlockSize - 1;
    for (Samples& input : m_inputs)
        input.reserve(mostWaiting + maxBlockSize);
    for (std::vector<Outlet>* outlets : {&m_outputs, &m_sides})
    {
        for (Outlet& outlet : *outlets)
        {
            outlet.queue.reserve(mostWaiting);
            outlet.work.reserve(mostWaiting + maxBlockSize);
        }
    }
}

void ReblockBuffer::SetBlockSize(std::uint32_t blockSize)
{
    if (blockSize == m_blockSize)
        return;
    // Stored before Reset, which reads the new size through GetLatency. The queues take their new
    // length only when no call is under way.
    m_blockSize = blockSize;
    Init(m_maxBlockSize, blockSize);
    Reset();
}

void ReblockBuffer::Reset()
{
    // A call under way counts on the lengths of the queues, so they are only silenced.
    for (std::vector<Outlet>* outlets : {&m_outputs, &m_sides})
    {
        for (Outlet& outlet : *outlets)
            outlet.queue.assign(m_call.running ? outlet.queue.size() : GetLatency(), 0.0f);
    }
    if (m_call.running)
        return;
    for (Samples& input : m_inputs)
        input.clear();
}

void ReblockBuffer::Feed(std::uint32_t frames, float** inputs, float** outputs, float** sideOutputs,
                         OfflineBlockInfo markers)
{
    m_call = {.running = true, .inputs = inputs, .outputs = outputs, .sideOutputs = sideOutputs, .frames = frames};
    m_markers = markers;
    if (m_blockSize == 0 || m_inputs.empty())
        return;

    // Positions count from the oldest waiting sample, so the start is raised by the number
    // waiting, measured before this call's frames are added: with 3 waiting, 10 becomes 13. The
    // end is relative to the start and needs no shift.
    if (markers.start.IsValid())
        m_markers.start = markers.start.Value() + static_cast<std::uint32_t>(m_inputs.front().size());

    // A missing channel is queued as silence, so that it is in step with the others when it comes back.
    for (std::size_t i = 0; i < m_inputs.size(); ++i)
    {
        if (inputs[i])
            m_inputs[i].insert(m_inputs[i].end(), inputs[i], inputs[i] + frames);
        else
            m_inputs[i].resize(m_inputs[i].size() + frames);
    }
}

bool ReblockBuffer::Pull(std::uint32_t& frames, float** inputs, float** outputs, OfflineBlockInfo& markers,
                         float** sides)
{
    if (m_blockSize == 0 && m_call.consumed < m_call.frames)
    {
        frames = m_call.frames;
        // Field by field: Feed has just stored them so, and a copy of the two in one load would wait for both stores.
        markers.start = m_markers.start;
        markers.end = m_markers.end;
        PassThrough(inputs, outputs, sides);
    }
    else if (m_blockSize != 0 && !m_inputs.empty() && m_inputs.front().size() >= m_call.consumed + m_blockSize)
    {
        frames = m_blockSize;
        markers = MarkersOfNextBlock();
        HandOutBlock(inputs, outputs, sides);
    }
    else
    {
        frames = 0;
        markers = {0u, 0u};
        CopyPointers(nullptr, m_inputs.size(), inputs);
        CopyPointers(nullptr, m_outputs.size(), outputs);
        CopyPointers(nullptr, m_sides.size(), sides);
    }
    // Moved on only after the block is handed out, because its pointers and markers are computed
    // from the old position.
    m_call.consumed += frames;
    return frames != 0;
}

void ReblockBuffer::Finish(bool copyOut)
{
    FinishUnless(false, copyOut);
}

void ReblockBuffer::FinishUnless(bool skip, bool copyOut)
{
    if (m_blockSize != 0)
    {
        // Skipping leaves the fed samples in the inputs and the queues undelivered, so the balance
        // is lost until Reset.
        if (!skip)
            Deliver(copyOut);
        for (std::vector<Outlet>* outlets : {&m_outputs, &m_sides})
        {
            for (Outlet& outlet : *outlets)
                outlet.work.clear();
        }
    }
    m_call = {};
}

void ReblockBuffer::Abort()
{
    // Closes the call first; with it still running, Reset would keep the queue lengths and the
    // waiting input.
    FinishUnless(true, false);
    Reset();
}

void ReblockBuffer::PassThrough(float** inputs, float** outputs, float** sides) const
{
    CopyPointers(m_call.inputs, m_inputs.size(), inputs);
    CopyPointers(m_call.outputs, m_outputs.size(), outputs);
    CopyPointers(m_call.sideOutputs, m_sides.size(), sides);
}

void ReblockBuffer::HandOutBlock(float** inputs, float** outputs, float** sides)
{
    for (std::size_t i = 0; i < m_inputs.size(); ++i)
        inputs[i] = m_call.inputs[i] ? m_inputs[i].data() + m_call.consumed : nullptr;

    const auto handOut = [this](std::vector<Outlet>& outlets, float** hostChannels, float** blockChannels) {
        for (std::size_t i = 0; i < outlets.size(); ++i)
        {
            // The work grows even for a channel handed out as null, since Deliver may read it up
            // to the consumed count; the added samples are silence.
            float* block = ExtendWork(outlets[i]);
            if (blockChannels)
                blockChannels[i] = ChannelOf(hostChannels, i) ? block : nullptr;
        }
    };
    handOut(m_outputs, m_call.outputs, outputs);
    handOut(m_sides, m_call.sideOutputs, sides);
}

float* ReblockBuffer::ExtendWork(Outlet& outlet) const
{
    outlet.work.resize(m_call.consumed + m_blockSize);
    return outlet.work.data() + m_call.consumed;
}

OfflineBlockInfo ReblockBuffer::MarkersOfNextBlock() const
{
    // The end counts from the start.
    const std::int64_t start = std::int64_t{m_markers.start.Value()} - m_call.consumed;
    const std::int64_t end = start + m_markers.end.Value();

    OfflineBlockInfo markers;
    // With block size 4, a shifted start of 5 and an end of 4, the first block gets neither
    // marker, the second a start of 1 and the third an end of 1. Later blocks get 0 as their end.
    if (m_markers.start.IsValid() && start >= 0 && start < m_blockSize)
        markers.start = static_cast<std::uint32_t>(start);
    if (m_markers.end.IsValid() && end <= m_blockSize)
        markers.end = static_cast<std::uint32_t>(std::max<std::int64_t>(end, 0));
    return markers;
}

void ReblockBuffer::Deliver(bool copyOut)
{
    for (std::size_t i = 0; i < m_outputs.size(); ++i)
    {
        // Without host outputs, the processed samples lie in m_inputs and go back to the host's
        // input buffers. Outputs beyond the input count then have no destination, but their queues
        // still move on.
        const bool inPlace = !m_call.outputs && i < m_inputs.size();
        float* destination = inPlace ? m_call.inputs[i] : ChannelOf(m_call.outputs, i);
        DeliverOutlet(m_outputs[i], inPlace ? m_inputs[i] : m_outputs[i].work, copyOut ? destination : nullptr);
    }
    for (std::size_t i = 0; i < m_sides.size(); ++i)
        DeliverOutlet(m_sides[i], m_sides[i].work, copyOut ? ChannelOf(m_call.sideOutputs, i) : nullptr);

    // Must follow the first loop, which may read processed samples from these vectors.
    for (Samples& input : m_inputs)
        input.erase(input.begin(), input.begin() + m_call.consumed);
}

// The host gets what was queued, then what this call processed; the rest of that is queued for the next call.
void ReblockBuffer::DeliverOutlet(Outlet& outlet, const Samples& processed, float* destination) const
{
    // With block size 4 and host blocks of 3, the first call delivers the 3 silent samples and
    // completes no block. The second has 6 waiting, processes 4, delivers 3 of them and queues 1,
    // leaving 2 in the input.
    const std::uint32_t queued = std::min(m_call.frames, static_cast<std::uint32_t>(outlet.queue.size()));
    const std::uint32_t fresh = std::min(m_call.frames - queued, m_call.consumed);
    if (destination)
    {
        std::copy_n(outlet.queue.begin(), queued, destination);
        std::copy_n(processed.begin(), fresh, destination + queued);
    }
    // Removed before the insertion, so that the queue does not grow past m_blockSize - 1 samples
    // on the way.
    outlet.queue.erase(outlet.queue.begin(), outlet.queue.begin() + queued);
    outlet.queue.insert(outlet.queue.end(), processed.begin() + fresh, processed.begin() + m_call.consumed);
}

} // namespace DSP
