#pragma once

#include "DSP/Element/OfflineBlockInfo.h"

#include <cstdint>
#include <vector>

namespace DSP
{

/// Turns host blocks of any size into blocks of one fixed size, and delivers the result that size less one frame later.
/// With block size 0 it hands the host's own buffers through.
///
/// For every host block: Feed, Pull until it answers false, then Finish. Side channels are further outputs that share
/// the audio's delay.
class ReblockBuffer
{
public:
    ReblockBuffer(std::uint32_t inputChannels, std::uint32_t outputChannels, std::uint32_t sideChannels);

    /// Reserves memory for host blocks and fixed blocks up to these sizes, so that processing does not allocate.
    void Init(std::uint32_t maxBlockSize, std::uint32_t reservedBlockSize);

    void SetBlockSize(std::uint32_t blockSize);
    void Reset();

    std::uint32_t GetBlockSize() const { return m_blockSize; }
    std::uint32_t GetMaxBlockSize() const { return m_maxBlockSize; }
    std::uint32_t GetReservedBlockSize() const { return m_reservedBlockSize; }
    std::uint32_t GetLatency() const { return m_blockSize == 0 ? 0 : m_blockSize - 1; }

    /// Without `outputs`, blocks are processed in place. A null channel stays null in the pulled blocks.
    void Feed(std::uint32_t frames, float** inputs, float** outputs, float** sideOutputs, OfflineBlockInfo markers);

    /// Fills the pointer arrays, of which `outputs` and `sides` may be null, with the next block.
    bool Pull(std::uint32_t& frames, float** inputs, float** outputs, OfflineBlockInfo& markers, float** sides);

    /// With `copyOut` false, time moves on but the host's buffers stay as they are.
    void Finish(bool copyOut);
    void FinishUnless(bool skip, bool copyOut);
    void Abort();

private:
    using Samples = std::vector<float>;

    /// One output or side channel.
    struct Outlet
    {
        Samples queue; ///< processed earlier, and waiting to be delivered
        Samples work;  ///< processed during this call
    };

    struct Call
    {
        bool running = false;
        float** inputs = nullptr;
        float** outputs = nullptr;
        float** sideOutputs = nullptr;
        std::uint32_t frames = 0;
        std::uint32_t consumed = 0;
    };

    void PassThrough(float** inputs, float** outputs, float** sides) const;
    void HandOutBlock(float** inputs, float** outputs, float** sides);
    float* ExtendWork(Outlet& outlet) const;
    OfflineBlockInfo MarkersOfNextBlock() const;
    void Deliver(bool copyOut);
    void DeliverOutlet(Outlet& outlet, const Samples& processed, float* destination) const;

    std::uint32_t m_blockSize = 0;
    std::uint32_t m_maxBlockSize = 0;
    std::uint32_t m_reservedBlockSize = 0;
    std::vector<Samples> m_inputs;
    std::vector<Outlet> m_outputs;
    std::vector<Outlet> m_sides;
    OfflineBlockInfo m_markers;
    Call m_call;
};

} // namespace DSP
