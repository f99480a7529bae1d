#include "Vec/Slices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>
#include <xmmintrin.h>

namespace
{

using namespace Vec;
using Floats = std::vector<float>;

using ReadSlice = void (*)(std::uint32_t, const float*, std::uint32_t, float*, double, double);

Floats Read(ReadSlice read, const Floats& recording, std::uint32_t count, double step, double start)
{
    Floats samples(count, -1.0f);
    read(count, recording.data(), static_cast<std::uint32_t>(recording.size()), samples.data(), step, start);
    return samples;
}

// A replayed slice that crosses the end of the recording, or reads its first sample, must not fall silent there.
TEST(ReadSlice, InterpolatesAroundTheRingEitherWay)
{
    const Floats recording{9, 1, 2, 3, 4, 5, 6, 7};
    constexpr double kOnePerSample = 1.0 / 8;
    struct Case
    {
        double step;
        double start;
        Floats expected;
    };
    const Case cases[] = {
        {kOnePerSample, 5.5, {5.5, 6.5, 8, 5, 1.5}},                 // across the end, through index 0
        {-kOnePerSample, 3, {3, 2, 1, 9, 7}},                        // backward, below the start to the end
        {-kOnePerSample, 0.5, {5, 8}},                               // backward, between index 0 and the end
        {kOnePerSample / 2, 2, {2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6}}, // more than a vector holds, then one
        {kOnePerSample, 9.25, {1.25, 2.25}},                         // past the end, as after a wrapped write
    };
    for (const Case& c : cases)
    {
        const auto count = static_cast<std::uint32_t>(c.expected.size());
        EXPECT_EQ(Read(ReadSlice_32f, recording, count, c.step, c.start), c.expected) << "from " << c.start;
        EXPECT_EQ(Read(ReadSliceScalar_32f, recording, count, c.step, c.start), c.expected) << "from " << c.start;
    }
}

/// Sets how the processor treats denormals, as the audio thread does, and puts back what was there.
class ScopedDenormalMode
{
public:
    explicit ScopedDenormalMode(bool flush) : m_saved(_mm_getcsr())
    {
        constexpr unsigned kFlushToZero = 0x8000;
        constexpr unsigned kDenormalsAreZero = 0x0040;
        constexpr unsigned kBoth = kFlushToZero | kDenormalsAreZero;
        _mm_setcsr(flush ? m_saved | kBoth : m_saved & ~kBoth);
    }
    ~ScopedDenormalMode() { _mm_setcsr(m_saved); }
    ScopedDenormalMode(const ScopedDenormalMode&) = delete;
    ScopedDenormalMode& operator=(const ScopedDenormalMode&) = delete;

private:
    unsigned m_saved;
};

/// Mostly audio, with denormals, huge values, infinities and NaN among it, since a host may send any of them.
Floats RandomSamples(std::mt19937& random, std::size_t count)
{
    std::uniform_real_distribution<float> audio(-1.0f, 1.0f);
    std::uniform_int_distribution<std::uint32_t> mantissa(1, (1u << 23) - 1);
    std::uniform_real_distribution<float> huge(1e30f, std::numeric_limits<float>::max());
    std::uniform_int_distribution<int> kind(0, 99);
    Floats samples(count);
    for (float& sample : samples)
    {
        const int k = kind(random);
        const float sign = k % 2 ? -1.0f : 1.0f;
        if (k < 80)
            sample = audio(random);
        else if (k < 90)
            sample = sign * std::bit_cast<float>(mantissa(random));
        else if (k < 95)
            sample = sign * huge(random);
        else if (k < 97)
            sample = sign * std::numeric_limits<float>::infinity();
        else if (k < 98)
            sample = std::numeric_limits<float>::quiet_NaN(); // one kind only: of two that meet, either may come out
        else
            sample = 0.0f;
    }
    return samples;
}

/// A read as the engine makes them: any length of recording, any segment, at about one sample per sample or slower
/// either way, from anywhere, across the end and below the start.
struct RandomRead
{
    std::uint32_t length;
    std::uint32_t count;
    double step;
    double start;

    std::string Describe() const
    {
        char text[160];
        std::snprintf(text, sizeof text, "length %u, count %u, step %a, start %a", length, count, step, start);
        return text;
    }
};

RandomRead MakeRandomRead(std::mt19937& random)
{
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto whole = [&](std::uint32_t low, std::uint32_t high) {
        return std::uniform_int_distribution<std::uint32_t>(low, high)(random);
    };

    RandomRead read{};
    const std::uint32_t size = whole(0, 9);
    read.length = size < 5 ? whole(1, 64) : size < 9 ? whole(65, 4096) : whole(4097, 1u << 17);
    read.count = whole(0, 9) < 8 ? whole(1, 40) : whole(41, 300);

    // Exactly one sample per sample either way, just off it (where a stretch's samples may or may not lie side by
    // side), or anything.
    const std::uint32_t pace = whole(0, 7);
    const double speed = pace < 2   ? (whole(0, 1) ? 1.0 : -1.0)
                         : pace < 4 ? 1.0 + uniform(-1.0 / 16, 1.0 / 16)
                                    : uniform(-1.5, 1.5);
    read.step = speed / read.length;

    const double reach = std::abs(speed) * read.count + 2.0;
    const double length = read.length;
    switch (whole(0, 4))
    {
    case 0: // anywhere
        read.start = uniform(0.0, length);
        break;
    case 1: // on a sample, or just before one, where truncation turns
        read.start = whole(0, read.length);
        read.start = whole(0, 1) ? read.start : std::nextafter(read.start, 0.0);
        break;
    case 2: // across the end
        read.start = std::max(0.0, length - uniform(0.0, reach));
        break;
    case 3: // past the end, where a read that begins after a wrapped write starts
        read.start = length + uniform(0.0, length);
        break;
    default: // near the start, or just below it
        read.start = uniform(-2.0, reach);
        break;
    }
    return read;
}

std::vector<std::uint32_t> BitsOf(const Floats& samples)
{
    std::vector<std::uint32_t> bits(samples.size());
    std::ranges::transform(samples, bits.begin(), [](float sample) { return std::bit_cast<std::uint32_t>(sample); });
    return bits;
}

TEST(ReadSlice, VectorAndScalarFormsAgreeBitForBit)
{
    constexpr int kReads = 20000;
    constexpr std::uint32_t kGuard = 4;
    constexpr std::uint32_t kUntouched = 0x7FC5A5A5; // a NaN that neither form makes

    std::mt19937 random(24);
    const Floats pool = RandomSamples(random, 1u << 18);
    for (const bool flush : {false, true})
    {
        const ScopedDenormalMode mode(flush);
        for (int n = 0; n < kReads; ++n)
        {
            const RandomRead read = MakeRandomRead(random);
            const auto offset = std::uniform_int_distribution<std::size_t>(0, pool.size() - read.length)(random);
            const Floats recording(pool.begin() + offset, pool.begin() + offset + read.length);

            Floats vector(read.count + kGuard, std::bit_cast<float>(kUntouched));
            Floats scalar = vector;
            ReadSlice_32f(read.count, recording.data(), read.length, vector.data(), read.step, read.start);
            ReadSliceScalar_32f(read.count, recording.data(), read.length, scalar.data(), read.step, read.start);

            const std::vector<std::uint32_t> bits = BitsOf(vector);
            ASSERT_EQ(bits, BitsOf(scalar)) << read.Describe() << (flush ? ", denormals flushed" : "");
            const auto guard = bits.end() - kGuard;
            ASSERT_EQ(std::count(bits.begin(), guard, kUntouched), 0) << "a sample left unwritten: " << read.Describe();
            ASSERT_EQ(std::count(guard, bits.end(), kUntouched), kGuard) << "written past the end: " << read.Describe();
        }
    }
}

// A read that a host's block cuts in two goes on along its own line: each part gives, bit for bit, what the whole read
// gives there, wherever the cut falls.
TEST(ReadSlice, ReadInPartsGivesWhatItGivesWhole)
{
    constexpr int kReads = 2000;
    std::mt19937 random(29);
    const Floats pool = RandomSamples(random, 1u << 18);
    for (int n = 0; n < kReads; ++n)
    {
        const RandomRead read = MakeRandomRead(random);
        const auto offset = std::uniform_int_distribution<std::size_t>(0, pool.size() - read.length)(random);
        const Floats recording(pool.begin() + offset, pool.begin() + offset + read.length);
        const std::uint32_t cut = std::uniform_int_distribution<std::uint32_t>(0, read.count)(random);

        const Floats whole = Read(ReadSlice_32f, recording, read.count, read.step, read.start);
        Floats parts(read.count);
        ReadSliceFrom_32f({.count = cut, .first = 0}, recording.data(), read.length, parts.data(), read.step,
                          read.start);
        ReadSliceFrom_32f({.count = read.count - cut, .first = cut}, recording.data(), read.length, parts.data() + cut,
                          read.step, read.start);
        ASSERT_EQ(BitsOf(parts), BitsOf(whole)) << read.Describe() << ", cut after " << cut;
    }
}

} // namespace
