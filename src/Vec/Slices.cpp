#include "Vec/Slices.h"

#include "Vec/WiderVectors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Vec
{
namespace
{

/// The recording and the line along which a read goes through it.
struct Course
{
    const float* recording;
    std::int32_t length;
    double step;
    double start;
    std::int32_t first = 0; ///< of the read's samples, those that an earlier call read

    double PlaceOf(std::int32_t i) const { return length * ((first + i) * step) + start; }
};

// The recording is a ring: a read that runs off either end goes on at the other, index 0 included.
float SampleAt(const Course& course, std::int32_t i)
{
    const double x = course.PlaceOf(i);
    if (!std::isfinite(x) || course.length <= 0)
        return 0.0f;
    const double whole = std::floor(x);
    const auto turns = static_cast<std::int64_t>(std::floor(whole / course.length));
    const auto left = static_cast<std::int32_t>(static_cast<std::int64_t>(whole) - turns * course.length);
    const std::int32_t right = left + 1 == course.length ? 0 : left + 1;
    const float* samples = course.recording;
    return static_cast<float>(samples[left] + (x - whole) * (samples[right] - samples[left]));
}

// A read moves one way, so when its first and last places lie inside the recording without a wrap, all of them do.
bool StaysInside(const Course& course, std::int32_t count)
{
    const auto wholeAt = [&](std::int32_t i) { return static_cast<std::int32_t>(course.PlaceOf(i)); };
    const std::int32_t first = wholeAt(0);
    const std::int32_t last = wholeAt(count - 1);
    return std::min(first, last) > 0 && std::max(first, last) + 1 < course.length;
}

// Interpolates between the samples on either side of each place, in double as SampleAt does.
[[gnu::always_inline]] inline void Interpolate(std::int32_t count, const double* places, const std::int32_t* wholes,
                                               const float* lefts, const float* rights, float* __restrict dst)
{
    for (std::int32_t i = 0; i < count; ++i)
        dst[i] = static_cast<float>(lefts[i] + (places[i] - wholes[i]) * (rights[i] - lefts[i]));
}

constexpr std::int32_t kStretch = 32;

// SampleAt for a stretch of at most kStretch samples, `done` into a read that lies inside the recording, so that it
// needs no wrap and no silence: the same double and float steps, in loops that the compiler vectorises, one for the
// places and one that interpolates. At one sample per sample, the samples of a stretch mostly lie side by side in the
// recording; elsewhere a loop of their own fetches them first, since the compiler gathers none into a vector.
[[gnu::always_inline]] inline void ReadStretch(const Course& course, std::int32_t done, std::int32_t frames, float* dst)
{
    std::array<double, kStretch> places;
    std::array<std::int32_t, kStretch> wholes;
    const auto first = static_cast<std::int32_t>(course.PlaceOf(done));
    std::int32_t offPace = 0;
    for (std::int32_t i = 0; i < frames; ++i)
    {
        places[i] = course.PlaceOf(done + i);
        wholes[i] = static_cast<std::int32_t>(places[i]);
        offPace |= (wholes[i] - i) ^ first;
    }
    if (offPace == 0)
    {
        const float* paced = course.recording + first;
        Interpolate(frames, places.data(), wholes.data(), paced, paced + 1, dst);
        return;
    }

    std::array<float, kStretch> lefts, rights;
    for (std::int32_t i = 0; i < frames; ++i)
    {
        lefts[i] = course.recording[wholes[i]];
        rights[i] = course.recording[wholes[i] + 1];
    }
    Interpolate(frames, places.data(), wholes.data(), lefts.data(), rights.data(), dst);
}

// ReadStretch for a whole stretch of a read at about one sample per sample, in one loop that works each place out and
// interpolates at once, taking the samples side by side. Answers false where they did not all lie so, and the stretch
// must then be read by ReadStretch.
[[gnu::always_inline]] inline bool ReadPacedStretch(const Course& course, std::int32_t done, float* __restrict dst)
{
    const auto first = static_cast<std::int32_t>(course.PlaceOf(done));
    if (first + kStretch >= course.length) // the loop takes the samples up to first + kStretch, paced or not
        return false;
    const float* paced = course.recording + first;
    std::int32_t offPace = 0;
    for (std::int32_t i = 0; i < kStretch; ++i)
    {
        const double place = course.PlaceOf(done + i);
        const auto whole = static_cast<std::int32_t>(place);
        offPace |= (whole - i) ^ first;
        dst[i] = static_cast<float>(paced[i] + (place - whole) * (paced[i + 1] - paced[i]));
    }
    return offPace == 0;
}

// Whole stretches apart, so that the compiler knows how long their loops are. Wider vectors, where the processor has
// them, take more samples at a time.
FRACTAVO_WIDER_VECTORS void ReadInside(const Course& course, std::int32_t count, float* dst)
{
    // Only a read that moves about a sample per sample can find a stretch's samples side by side.
    const bool mayBePaced = std::abs(course.length * course.step - 1.0) < 1.0 / kStretch;
    std::int32_t done = 0;
    for (; done + kStretch <= count; done += kStretch)
    {
        if (!mayBePaced || !ReadPacedStretch(course, done, dst + done))
            ReadStretch(course, done, kStretch, dst + done);
    }
    if (done < count)
        ReadStretch(course, done, count - done, dst + done);
}

// Fewer samples than a vector holds, as a host's short blocks bring, cost less one by one than the setting up of the
// stretches' loops: the same places and the same interpolation, without the copies that the loops work on.
constexpr std::int32_t kFew = 8;

[[gnu::noinline]] void ReadFewInside(const Course& course, std::int32_t count, float* dst)
{
    for (std::int32_t i = 0; i < count; ++i)
    {
        const double place = course.PlaceOf(i);
        const auto whole = static_cast<std::int32_t>(place);
        const float left = course.recording[whole];
        const float right = course.recording[whole + 1];
        dst[i] = static_cast<float>(left + (place - whole) * (right - left));
    }
}

void ReadOneByOne(const Course& course, std::int32_t from, std::int32_t count, float* dst)
{
    for (std::int32_t i = from; i < count; ++i)
        dst[i] = SampleAt(course, i);
}

} // namespace

void ReadSlice_32f(std::uint32_t count, const float* recording, std::uint32_t length, float* dst, double step,
                   double start)
{
    ReadSliceFrom_32f({.count = count, .first = 0}, recording, length, dst, step, start);
}

void ReadSliceFrom_32f(SlicePart part, const float* recording, std::uint32_t length, float* dst, double step,
                       double start)
{
    const std::uint32_t count = part.count;
    const Course course{recording, static_cast<std::int32_t>(length), step, start,
                        static_cast<std::int32_t>(part.first)};
    const auto n = static_cast<std::int32_t>(count);
    if (n > 0 && StaysInside(course, n))
    {
        if (n < kFew)
            ReadFewInside(course, n, dst);
        else
            ReadInside(course, n, dst);
    }
    else
        ReadOneByOne(course, 0, n, dst);
}

void ReadSliceScalar_32f(std::uint32_t count, const float* recording, std::uint32_t length, float* dst, double step,
                         double start)
{
    ReadOneByOne({recording, static_cast<std::int32_t>(length), step, start}, 0, static_cast<std::int32_t>(count), dst);
}

} // namespace Vec
