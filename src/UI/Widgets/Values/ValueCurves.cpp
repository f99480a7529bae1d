/*
 * Converts whole positions to parameter values and back, in pairs of functions that undo each
 * other up to rounding. The log, square and cube curves bend the ends of the value range with a
 * shape function, work linearly on the bent scale and unbend the result. The ratio and bipolar
 * curves split the positions at a pivot, reuse the linear or log conversion above it and treat the
 * part below as a mirror image. Both directions share the helpers for shift, bend and pivot, so a
 * change to one direction alone makes values come back altered.
 */
#include "UI/Widgets/Values/ValueCurves.h"

#include <cmath>
#include <limits>

namespace UI
{

namespace
{

using Shape = float (*)(float);

constexpr float kSmallestLogArgument = 1e-36f;
// Finite on purpose: Map subtracts logs from each other, and with minus infinity such a difference
// could turn into NaN.
constexpr float kLogOfZero = -1e35f;
// Serves both as the base of the power that undoes std::log10 and as the divisor in LogSpan, so
// the two uses change together.
constexpr float kDecade = 10.0f;
constexpr float kPercent = 100.0f;

/// Unlike std::clamp, it puts up with ends that are the wrong way round.
template <class T>
T Hold(T value, T low, T high)
{
    // NaN fails both comparisons and is returned as it came; RoundPosition relies on seeing it.
    // With the ends reversed, say 5 and 2, a value of 3 gives 5 and a value of 7 gives 2.
    if (low > value)
        return low;
    return value > high ? high : value;
}

uint32_t Hold(uint32_t uPosition, const PositionRange& positions)
{
    return Hold(uPosition, positions.m_first, positions.m_last);
}

float Hold(float fValue, const ValueRange& values)
{
    return Hold(fValue, values.m_min, values.m_max);
}

ValueRange AsFloats(const PositionRange& positions)
{
    return {static_cast<float>(positions.m_first), static_cast<float>(positions.m_last)};
}

// Adds a half and truncates, so 2.5 becomes 3. The first clamp is done in double because the
// largest uint32_t has no exact float, and converting a number outside the integer's range is
// undefined. The second clamp keeps the result within the control's own positions.
uint32_t RoundPosition(float fPosition, const PositionRange& positions)
{
    if (std::isnan(fPosition))
        return positions.m_first;
    const double rounded = Hold<double>(fPosition + 0.5f, 0.0, std::numeric_limits<uint32_t>::max());
    return Hold(static_cast<uint32_t>(rounded), positions);
}

/// From one range to the same share of another; out of a range without extent, to the other's start.
float Map(float x, const ValueRange& from, const ValueRange& to)
{
    if (from.m_min == from.m_max)
        return to.m_min;
    // Does not clamp: an x outside `from` lands outside `to` by the same proportion, so callers
    // hold x first where that matters. `to` may run backwards, which ValueToPositionRatio makes
    // use of.
    return to.m_min + (to.m_max - to.m_min) * (x - from.m_min) / (from.m_max - from.m_min);
}

// Bends only the ends, so the shape has to rise steadily over the range for the result to enclose
// the bent values between them.
ValueRange Bend(const ValueRange& range, Shape shape)
{
    return {shape(range.m_min), shape(range.m_max)};
}

float GuardedLog(float x)
{
    return std::abs(x) < kSmallestLogArgument ? kLogOfZero : std::log10(x);
}

// Zero counts as positive.
float Sign(float x)
{
    return x >= 0.0f ? 1.0f : -1.0f;
}

float SignedSquareRoot(float x)
{
    return Sign(x) * std::sqrt(std::abs(x));
}

float SignedCubeRoot(float x)
{
    return Sign(x) * std::pow(std::abs(x), 1.0f / 3.0f);
}

// Logs need positive numbers, so a range that starts at or below 0 is moved up until it starts at
// a tenth of its extent. Both 0 to 100 and -50 to 50 become 10 to 110. The extent is unchanged,
// which lets Map move values to the span and back without scaling them.
ValueRange LogSpan(const ValueRange& values)
{
    if (values.m_min > 0.0f)
        return values;
    const float fShift = (values.m_max - values.m_min) / kDecade - values.m_min;
    return {values.m_min + fShift, values.m_max + fShift};
}

// With values 0 to 100 and the square root, 25 has the root 5 on a scale of 0 to 10, a share of
// one half, and so gets position 100 out of 0 to 200.
uint32_t RootToPosition(const PositionRange& positions, const ValueRange& values, float fValue, Shape root)
{
    const ValueRange roots = Bend(values, root);
    if (roots.m_min == roots.m_max)
        return positions.m_first;
    const float fShare = (root(Hold(fValue, values)) - roots.m_min) / (roots.m_max - roots.m_min);
    const auto [fFirst, fLast] = AsFloats(positions);
    return RoundPosition(fFirst + fShare * (fLast - fFirst), positions);
}

/// The positions on either side of a pivot. Those below it are counted from the pivot, by mirroring.
struct Halves
{
    // The initializers of both halves read uPivot, so it must stay declared ahead of them.
    Halves(const PositionRange& positions, float fPivot)
        : uPivot(RoundPosition(fPivot, positions)), below{positions.m_first, uPivot}, above{uPivot, positions.m_last}
    {}

    // Its own inverse, so it serves both directions. With positions from 0 and the pivot at 40, 30
    // becomes 10 and 10 becomes 30. The argument must not exceed the pivot by more than m_first,
    // or the unsigned subtraction wraps.
    uint32_t Mirror(uint32_t uPosition) const { return below.m_first + uPivot - uPosition; }

    uint32_t uPivot;
    PositionRange below;
    PositionRange above;
};

Halves SplitAtCentre(const PositionRange& positions, float fCentrePercent)
{
    const auto [fFirst, fLast] = AsFloats(positions);
    return {positions, (fLast - fFirst) * (fCentrePercent / kPercent) + fFirst};
}

/// Each side gets a share of the positions in proportion to its decades.
Halves SplitAtZero(const PositionRange& positions, const ValueRange& values)
{
    // Decades are counted from 1. Values from -10 to 1000 have one below and three above, so on
    // positions 0 to 400 the pivot is 100.
    const float fBelow = GuardedLog(-values.m_min);
    return {positions, Map(fBelow, {0.0f, GuardedLog(values.m_max) + fBelow}, AsFloats(positions))};
}

bool HoldsZero(const ValueRange& values)
{
    return values.m_min <= 0.0f && values.m_max >= 0.0f;
}

// With values 0.1 to 10, positions 0 to 100, the centre at 50 percent and the linear half,
// position 75 gives 5.5. Position 25 is mirrored, also gives 5.5, and returns its reciprocal,
// about 0.18.
float RatioAt(uint32_t uPosition, const PositionRange& positions, const ValueRange& values, float fCentrePercent,
              decltype(PositionToValueLinear)& half)
{
    const Halves halves = SplitAtCentre(positions, fCentrePercent);
    uPosition = Hold(uPosition, positions);
    if (uPosition == halves.uPivot)
        return 1.0f;
    if (uPosition > halves.uPivot)
        return half(uPosition, halves.above, {1.0f, values.m_max});
    return 1.0f / half(halves.Mirror(uPosition), halves.below, {1.0f, 1.0f / values.m_min});
}

} // namespace

// From positions to values

float PositionToValueLinear(uint32_t uPosition, const PositionRange& positions, const ValueRange& values)
{
    const auto [fFirst, fLast] = AsFloats(positions);
    // Compared as floats, since large neighbours such as 16777216 and 16777217 become the same
    // float and would lead to a division by zero.
    if (fFirst == fLast)
        return values.m_min;
    const float fShare = (static_cast<float>(Hold(uPosition, positions)) - fFirst) / (fLast - fFirst);
    return values.m_min + (values.m_max - values.m_min) * fShare;
}

float PositionToValueLog(uint32_t uPosition, const PositionRange& positions, const ValueRange& values)
{
    const ValueRange span = LogSpan(values);
    // Interpolates between the logs, raises 10 to the result and moves it back from the span.
    // Halfway along values 0 to 100 this is the square root of 10 * 110, about 33.17, less the
    // shift of 10, so 23.17.
    return Map(std::pow(kDecade, PositionToValueLinear(uPosition, positions, Bend(span, GuardedLog))), span, values);
}

float PositionToValueRatio(uint32_t uPosition, const PositionRange& positions, const ValueRange& values,
                           float fCentrePercent)
{
    return RatioAt(uPosition, positions, values, fCentrePercent, PositionToValueLinear);
}

float PositionToValueRatioLog(uint32_t uPosition, const PositionRange& positions, const ValueRange& values,
                              float fCentrePercent)
{
    return RatioAt(uPosition, positions, values, fCentrePercent, PositionToValueLog);
}

float PositionToValueSquare(uint32_t uPosition, const PositionRange& positions, const ValueRange& values)
{
    const float fRoot = PositionToValueLinear(uPosition, positions, Bend(values, SignedSquareRoot));
    // Squaring loses the sign, so it is put back: for values -100 to 100, a quarter of the way
    // along gives the root -5 and the value -25. The cube below keeps its sign by itself.
    return Sign(fRoot) * fRoot * fRoot;
}

float PositionToValueCube(uint32_t uPosition, const PositionRange& positions, const ValueRange& values)
{
    const float fRoot = PositionToValueLinear(uPosition, positions, Bend(values, SignedCubeRoot));
    return fRoot * fRoot * fRoot;
}

float PositionToValueBipolarLog(uint32_t uPosition, const PositionRange& positions, const ValueRange& values)
{
    if (!HoldsZero(values))
        return 0.0f;

    // Both halves start at 0, so each is shifted by LogSpan. With values -100 to 100 on positions
    // 0 to 200 the pivot is 100; position 150 gives about 23.17, and position 50 its negative.
    const Halves halves = SplitAtZero(positions, values);
    uPosition = Hold(uPosition, positions);
    if (uPosition == halves.uPivot)
        return 0.0f;
    if (uPosition > halves.uPivot)
        return PositionToValueLog(uPosition, halves.above, {0.0f, values.m_max});
    return -PositionToValueLog(halves.Mirror(uPosition), halves.below, {0.0f, -values.m_min});
}

float PositionToValue(CurveType curve, uint32_t uPosition, const PositionRange& positions, const ValueRange& values,
                      float fCentrePercent)
{
    // A new curve needs a case here and in ValueToPosition, or it is treated as bipolar.
    switch (curve)
    {
    case CurveType::Linear:
        return PositionToValueLinear(uPosition, positions, values);
    case CurveType::Log:
        return PositionToValueLog(uPosition, positions, values);
    case CurveType::Ratio:
        return PositionToValueRatio(uPosition, positions, values, fCentrePercent);
    case CurveType::RatioLog:
        return PositionToValueRatioLog(uPosition, positions, values, fCentrePercent);
    case CurveType::Square:
        return PositionToValueSquare(uPosition, positions, values);
    case CurveType::Cube:
        return PositionToValueCube(uPosition, positions, values);
    default:
        return PositionToValueBipolarLog(uPosition, positions, values);
    }
}

// From values to positions

uint32_t ValueToPositionLinear(const PositionRange& positions, const ValueRange& values, float fValue)
{
    return RoundPosition(Map(Hold(fValue, values), values, AsFloats(positions)), positions);
}

uint32_t ValueToPositionLog(const PositionRange& positions, const ValueRange& values, float fValue)
{
    const ValueRange span = LogSpan(values);
    // Follows PositionToValueLog backwards: on 0 to 100, the value 23.17 moves to 33.17, whose log
    // lies halfway between those of 10 and 110.
    const float fLog = GuardedLog(Map(Hold(fValue, values), values, span));
    return RoundPosition(Map(fLog, Bend(span, GuardedLog), AsFloats(positions)), positions);
}

uint32_t ValueToPositionRatio(const PositionRange& positions, const ValueRange& values, float fValue,
                              float fCentrePercent)
{
    const Halves halves = SplitAtCentre(positions, fCentrePercent);
    fValue = Hold(fValue, values);
    // Written as a negation so that NaN is caught too, along with the zero that must not reach the
    // division below.
    if (!(fValue > 0.0f))
        return positions.m_first;
    if (fValue >= 1.0f)
        return ValueToPositionLinear(halves.above, {1.0f, values.m_max}, fValue);

    const ValueRange reciprocals{1.0f, 1.0f / values.m_min};
    const auto [fFirst, fPivot] = AsFloats(halves.below);
    // The target runs from the pivot down, since a larger reciprocal means a lower position. With
    // values 0.1 to 10 and the pivot at 50 of 0 to 100, 0.2 has the reciprocal 5 and lands on
    // 27.8, rounded to 28.
    return RoundPosition(Map(Hold(1.0f / fValue, reciprocals), reciprocals, {fPivot, fFirst}), positions);
}

uint32_t ValueToPositionRatioLog(const PositionRange& positions, const ValueRange& values, float fValue,
                                 float fCentrePercent)
{
    const Halves halves = SplitAtCentre(positions, fCentrePercent);
    fValue = Hold(fValue, values);
    if (!(fValue > 0.0f))
        return positions.m_first;
    if (fValue >= 1.0f)
        return ValueToPositionLog(halves.above, {1.0f, values.m_max}, fValue);
    // With values 0.1 to 10 and the pivot at 50 of 0 to 100, 0.5 is placed like 2, 15 positions
    // from the start, and mirrored to 35. The value 2 itself gets 65.
    return halves.Mirror(ValueToPositionLog(halves.below, {1.0f, 1.0f / values.m_min}, 1.0f / fValue));
}

uint32_t ValueToPositionSquare(const PositionRange& positions, const ValueRange& values, float fValue)
{
    return RootToPosition(positions, values, fValue, SignedSquareRoot);
}

uint32_t ValueToPositionCube(const PositionRange& positions, const ValueRange& values, float fValue)
{
    return RootToPosition(positions, values, fValue, SignedCubeRoot);
}

uint32_t ValueToPositionBipolarLog(const PositionRange& positions, const ValueRange& values, float fValue)
{
    if (!HoldsZero(values))
        return 0;
    // A NaN would otherwise fail the test for the upper half, get the first position of the lower
    // one and be mirrored to the pivot.
    if (std::isnan(fValue))
        return positions.m_first;

    const Halves halves = SplitAtZero(positions, values);
    fValue = Hold(fValue, values);
    if (fValue >= 0.0f)
        return ValueToPositionLog(halves.above, {0.0f, values.m_max}, fValue);
    return halves.Mirror(ValueToPositionLog(halves.below, {0.0f, -values.m_min}, -fValue));
}

uint32_t ValueToPosition(CurveType curve, const PositionRange& positions, const ValueRange& values, float fValue,
                         float fCentrePercent)
{
    switch (curve)
    {
    case CurveType::Linear:
        return ValueToPositionLinear(positions, values, fValue);
    case CurveType::Log:
        return ValueToPositionLog(positions, values, fValue);
    case CurveType::Ratio:
        return ValueToPositionRatio(positions, values, fValue, fCentrePercent);
    case CurveType::RatioLog:
        return ValueToPositionRatioLog(positions, values, fValue, fCentrePercent);
    case CurveType::Square:
        return ValueToPositionSquare(positions, values, fValue);
    case CurveType::Cube:
        return ValueToPositionCube(positions, values, fValue);
    default:
        return ValueToPositionBipolarLog(positions, values, fValue);
    }
}

} // namespace UI
