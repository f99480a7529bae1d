#include "DSP/Fractavo/Effects/XA_FV_AmpEnvelope.h"

#include "Support/Effects/EffectRig.h"

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

TEST(AmpEnvelope, RampsToTheLevelAtTheSegmentsEndOnEachChannel)
{
    EffectRig rig;
    XA_FV_AmpEnvelope envelope(rig.parent, rig.progress);
    rig.progress.perSample = 1.0f / 32;

    for (std::uint32_t channel : {0, 1})
    {
        const Samples out = Through(envelope, Samples(32, 1.0f), channel);
        EXPECT_NEAR(out[0], 0.316228 + 0.683772 / 32, 1e-5);
        EXPECT_NEAR(out[15], 0.658114, 1e-5);
        EXPECT_EQ(out[31], 1.0f);
    }
}

TEST(AmpEnvelope, ResetAndEmptySegmentsMoveToTheCurrentLevelWithoutARamp)
{
    EffectRig rig;
    XA_FV_AmpEnvelope envelope(rig.parent, rig.progress);
    SetSweep(envelope, AmpEnvelopeParam::Start, -20, 0);
    SetFloat(envelope, AmpEnvelopeParam::Alpha, 3);

    rig.progress.value = 0.5f;
    envelope.Reset();
    EXPECT_NEAR(Through(envelope, Samples(32, 1.0f))[0], std::pow(10, -1 + 0.182426), 1e-5);

    rig.progress.value = {};
    envelope.Process(nullptr, 0, 0);
    EXPECT_NEAR(Through(envelope, Samples(32, 1.0f))[0], 0.1, 1e-6);
}

} // namespace
