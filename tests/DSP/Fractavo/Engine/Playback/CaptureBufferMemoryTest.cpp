#include "DSP/Fractavo/Engine/Playback/XA_FV_Buffer.h"
#include "Support/Common/Sanitized.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace DSP::Fractavo
{
namespace
{

long MinorFaultsOfThisThread()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// The audio thread learns a slower tempo in the block in which it may write to where the buffer has never been.
TEST(CaptureBufferMemory, ABarAtTheSlowestTempoIsWrittenWithoutAPageFault)
{
#ifdef FRACTAVO_SANITIZED
    GTEST_SKIP() << "a sanitizer's shadow of the buffer is first touched where the buffer is written";
#endif
    for (const float sampleRate : {44100.0f, 96000.0f})
    {
        XA_FV_Buffer buffer(2, sampleRate);
        const std::vector<float> block(XA_FV_Buffer::kMaxWriteFrames, 0.25f);
        const std::uint32_t length = MaxBufferLength(sampleRate);

        const long faultsBefore = MinorFaultsOfThisThread();
        buffer.SetLength(length);
        for (std::uint32_t position = 0; position < length; position += XA_FV_Buffer::kMaxWriteFrames)
        {
            for (std::uint32_t channel = 0; channel < 2; ++channel)
                buffer.Write(block, position, channel);
        }
        EXPECT_EQ(MinorFaultsOfThisThread() - faultsBefore, 0) << sampleRate;
    }
}

} // namespace
} // namespace DSP::Fractavo
