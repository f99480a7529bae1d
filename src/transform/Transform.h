#pragma once

#include "Util/Object/checked_value.h"
#include "transform/DSPSet.h"

namespace DSP
{

/// Fractavo's bridge from the instance to the effect. The effect always runs in stereo; a mono block gets a second
/// channel that is thrown away, and other layouts pass by.
class Transform final : public TransformBase
{
public:
    /// Without an override, the elements run at the instance's sample rate.
    explicit Transform(Plugin& plugin, const checked_float& rateOverride = {});

    DSPSet* GetDSPSet() override { return &m_set; }
    shared_ptr<void> ShareEditedObjects() override;
    void Reinitialise(float sampleRate) override;
    bool CountsElementLatency(uint32_t /*role*/, uint32_t /*elementIndex*/) override { return true; }
    bool GetFlagC() const { return true; }

    void ProcessEvents(uint32_t count, const uint32_t* events, const uint32_t* offsets) override;
    void Process(uint32_t frames, float** channels) override;

    void PrepareState() override;
    void AfterLoadState() override;
    bool ReceiveCustomData(uint32_t size, const void* data) override;
    bool LoadCustomChunk(uint32_t chunkId, std::span<const uint8_t> chunk);

private:
    void SyncHostTransport();
    /// The host's bar in quarter notes.
    double BarQuarters() const;

    DSPSet m_set;
    std::vector<float> m_scratch;
};

} // namespace DSP
