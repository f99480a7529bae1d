#include "DSP/Fractavo/Effects/GoodDelay/Line.h"

#include "Support/Effects/EffectRig.h"

#include <array>
#include <utility>

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

TEST(DelayLine, RunsGiveExactlyWhatSingleTicksGive)
{
    // Bursts with enough silence between them for the line to empty.
    Samples input = WhiteNoise(40000);
    std::fill(input.begin() + 1500, input.end() - 3000, 0.0f);

    for (const float delay : {0.0f, 0.3f, 7.5f, 31.0f, 32.7f, 34.0f, 333.333f, 990.1f, 997.9f, 998.0f})
    {
        GoodDelay::Line ticking(1000);
        GoodDelay::Line running(1000);
        ticking.SetDelay(delay);
        running.SetDelay(delay);

        Samples delayed(input.size());
        for (std::size_t at = 0, frames = 0; at < input.size(); at += frames)
        {
            frames = std::min(1 + at % 37, input.size() - at);
            running.Run({&input[at], frames}, &delayed[at], 0.3f);
        }
        for (std::size_t i = 0; i < input.size(); ++i)
            ASSERT_EQ(delayed[i], ticking.Tick(input[i], 0.3f)) << delay << " at " << i;
    }
}

TEST(DelayLine, GlidesGiveExactlyWhatSingleTicksGive)
{
    const Samples input = WhiteNoise(6000);
    // Short delays read what the same stretch writes; long ones cross the seam while the write head wraps. Some glides
    // cross one sample in a piece of 32, some two, some many.
    for (const auto& [from, to] : {std::pair{0.3f, 40.0f},
                                   {40.0f, 0.0f},
                                   {990.0f, 5.0f},
                                   {120.5f, 997.9f},
                                   {500.0f, 500.0f},
                                   {700.0f, 400.0f},
                                   {100.0f, 400.0f}})
    {
        GoodDelay::Line ticking(1000);
        GoodDelay::Line gliding(1000);
        std::vector<float> delays(input.size());
        for (std::size_t i = 0; i < delays.size(); ++i)
            delays[i] = from + (to - from) * static_cast<float>(i) / static_cast<float>(delays.size());

        Samples delayed(input.size());
        for (std::size_t at = 0, frames = 0; at < input.size(); at += frames)
        {
            frames = std::min({1 + at % GoodDelay::Line::kGlideFrames, input.size() - at});
            gliding.Glide({&input[at], frames}, {&delays[at], frames}, &delayed[at], 0.6f);
        }
        for (std::size_t i = 0; i < input.size(); ++i)
        {
            ticking.SetDelay(delays[i]);
            ASSERT_EQ(delayed[i], ticking.Tick(input[i], 0.6f)) << from << " to " << to << " at " << i;
        }

        // Both go on from the same place.
        const Samples more = WhiteNoise(300);
        Samples ran(more.size());
        gliding.Run(more, ran.data(), 0.6f);
        for (std::size_t i = 0; i < more.size(); ++i)
            ASSERT_EQ(ran[i], ticking.Tick(more[i], 0.6f)) << from << " to " << to << " after, at " << i;
    }
}

// Delays that sweep fast either way, or jump, put the read head anywhere at the start of a piece: at the very start
// of the line, past its end, on the write head. Lines shorter than a piece wrap within it.
TEST(DelayLine, GlidesGiveExactlyWhatSingleTicksGiveWhereverTheReadHeadLies)
{
    std::minstd_rand random;
    const auto between = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
    for (const std::uint32_t length : {3u, 33u, 1000u})
    {
        GoodDelay::Line ticking(length);
        GoodDelay::Line gliding(length);
        for (int piece = 0; piece < 2000; ++piece)
        {
            const std::size_t frames = 1 + random() % GoodDelay::Line::kGlideFrames;
            const Samples input = WhiteNoise(frames);
            const float slope = std::array{0.0f, -1.3f, 1.7f}[piece % 3];
            std::vector<float> delays(frames);
            for (float delay = between(-2.0f, static_cast<float>(length) + 2.0f); float& each : delays)
                each = std::exchange(delay, delay + slope);

            Samples delayed(frames);
            gliding.Glide(input, delays, delayed.data(), 0.9f);
            for (std::size_t i = 0; i < frames; ++i)
            {
                ticking.SetDelay(delays[i]);
                ASSERT_EQ(delayed[i], ticking.Tick(input[i], 0.9f))
                    << "line of " << length << ", piece " << piece << ", delay " << delays[i];
            }
        }
    }
}

TEST(DelayLine, InterpolatesBetweenSamplesAcrossItsSeam)
{
    GoodDelay::Line line(10);
    line.SetDelay(3.5f);
    for (int i = 0; i < 40; ++i)
    {
        const float delayed = line.Tick(0.25f * static_cast<float>(i), 0);
        EXPECT_TRUE(i < 6 || delayed == 0.25f * (static_cast<float>(i) - 4.5f)) << i;
    }
}

TEST(DelayLine, NeitherFullFeedbackNorBadInputRunsAway)
{
    GoodDelay::Line line(100);
    line.SetDelay(20.5f);
    line.Tick(NAN, 1);
    line.Tick(INFINITY, 1);
    for (const float sample : WhiteNoise(100000))
        ASSERT_LE(std::abs(line.Tick(sample, 1)), 24.0f);
}

} // namespace
