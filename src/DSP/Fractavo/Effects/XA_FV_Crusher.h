#pragma once

#include "DSP/Fractavo/Effects/Effect.h"
#include "Util/Object/checked_value.h"

#include <span>

namespace DSP::Fractavo
{

/// Rounds every sample down to a bit depth that sweeps, through fractions of a bit too.
class XA_FV_Crusher final : public Effect<XA_FV_Crusher>
{
public:
    XA_FV_Crusher(const ElementImpl& parent, ProgressMaster& progress);

    /// A caller that holds the segment's progress already hands it in, and it is not asked for again.
    void Process(float* buffer, std::uint32_t frames, std::uint32_t channel, checked_float segmentProgress = {});

private:
    static constexpr std::uint32_t kStepFrames = 32; ///< what the engine mostly hands over in one call

    template <std::size_t kExtent>
    static void Round(std::span<float, kExtent> buffer, float levelsPerSide);

    ProgressMaster& m_progress;
    Sweep m_bits;
};

} // namespace DSP::Fractavo
