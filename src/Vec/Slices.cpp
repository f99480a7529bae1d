#include "Vec/Slices.h"

#include <algorithm>
#include <emmintrin.h>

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

    double PlaceOf(std::int32_t i) const { return length * (i * step) + start; }
};

float SampleAt(const Course& course, std::int32_t i)
{
    const double x = course.PlaceOf(i);
    const auto whole = static_cast<std::int32_t>(x);
    const std::int32_t left = whole < course.length ? whole : whole - course.length;
    const std::int32_t right = left + 1;
    if (left <= 0 || right >= course.length)
        return 0.0f;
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

// SampleAt for four samples at a time, as long as four remain, through the same double and float steps. It needs no
// wrap and no silence, as the whole read stays inside the recording. Returns how many samples it wrote.
std::int32_t ReadFours(const Course& course, std::int32_t count, float* dst)
{
    const float* samples = course.recording;
    const __m128d lengths = _mm_set1_pd(course.length);
    const __m128d steps = _mm_set1_pd(course.step);
    const __m128d starts = _mm_set1_pd(course.start);
    const __m128d four = _mm_set1_pd(4.0);
    __m128d lowIndex = _mm_setr_pd(0.0, 1.0);
    __m128d highIndex = _mm_setr_pd(2.0, 3.0);
    std::int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128d lowX = _mm_add_pd(_mm_mul_pd(lengths, _mm_mul_pd(lowIndex, steps)), starts);
        const __m128d highX = _mm_add_pd(_mm_mul_pd(lengths, _mm_mul_pd(highIndex, steps)), starts);
        lowIndex = _mm_add_pd(lowIndex, four);
        highIndex = _mm_add_pd(highIndex, four);
        const __m128i lowWhole = _mm_cvttpd_epi32(lowX);
        const __m128i highWhole = _mm_cvttpd_epi32(highX);
        const std::int32_t a = _mm_cvtsi128_si32(lowWhole);
        const std::int32_t b = _mm_cvtsi128_si32(_mm_shuffle_epi32(lowWhole, 1));
        const std::int32_t c = _mm_cvtsi128_si32(highWhole);
        const std::int32_t d = _mm_cvtsi128_si32(_mm_shuffle_epi32(highWhole, 1));
        const __m128 lefts = _mm_setr_ps(samples[a], samples[b], samples[c], samples[d]);
        const __m128 rights = _mm_setr_ps(samples[a + 1], samples[b + 1], samples[c + 1], samples[d + 1]);
        const __m128 differences = _mm_sub_ps(rights, lefts);
        const __m128d lowValues = _mm_add_pd(
            _mm_cvtps_pd(lefts), _mm_mul_pd(_mm_sub_pd(lowX, _mm_cvtepi32_pd(lowWhole)), _mm_cvtps_pd(differences)));
        const __m128d highValues = _mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(lefts, lefts)),
                                              _mm_mul_pd(_mm_sub_pd(highX, _mm_cvtepi32_pd(highWhole)),
                                                         _mm_cvtps_pd(_mm_movehl_ps(differences, differences))));
        _mm_storeu_ps(dst + i, _mm_movelh_ps(_mm_cvtpd_ps(lowValues), _mm_cvtpd_ps(highValues)));
    }
    return i;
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
    const Course course{recording, static_cast<std::int32_t>(length), step, start};
    const auto n = static_cast<std::int32_t>(count);
    const std::int32_t done = n > 0 && StaysInside(course, n) ? ReadFours(course, n, dst) : 0;
    ReadOneByOne(course, done, n, dst);
}

void ReadSliceScalar_32f(std::uint32_t count, const float* recording, std::uint32_t length, float* dst, double step,
                         double start)
{
    ReadOneByOne({recording, static_cast<std::int32_t>(length), step, start}, 0, static_cast<std::int32_t>(count), dst);
}

} // namespace Vec
