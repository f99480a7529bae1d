#pragma once

#include <cstdint>

// Between a control's whole positions and a parameter's values. Arguments are clamped to their ranges, positions are
// rounded to the nearest, and NaN gives the first position. Single precision, no state, any thread.

namespace UI
{

struct PositionRange
{
    uint32_t m_first = 0;
    uint32_t m_last = 0;
};

struct ValueRange
{
    float m_min = 0.0f;
    float m_max = 0.0f;

    bool operator==(const ValueRange&) const = default;
};

enum class CurveType : uint32_t
{
    Linear,
    Log,      ///< A range that reaches 0 is bent as if it began at a tenth of its span.
    Ratio,    ///< 1 at the centre; above it the value rises linearly, below it the reciprocal does.
    RatioLog, ///< The same with logarithmic halves.
    Square,
    Cube,
    BipolarLog ///< Logarithmic both ways from 0, which the range must hold. Any larger number means this too.
};

/// `fCentrePercent` is where along the positions the ratio curves have the value 1.
float PositionToValue(CurveType curve, uint32_t uPosition, const PositionRange& positions, const ValueRange& values,
                      float fCentrePercent = 1.0f);
uint32_t ValueToPosition(CurveType curve, const PositionRange& positions, const ValueRange& values, float fValue,
                         float fCentrePercent = 1.0f);

float PositionToValueLinear(uint32_t uPosition, const PositionRange& positions, const ValueRange& values);
float PositionToValueLog(uint32_t uPosition, const PositionRange& positions, const ValueRange& values);
float PositionToValueRatio(uint32_t uPosition, const PositionRange& positions, const ValueRange& values,
                           float fCentrePercent);
float PositionToValueRatioLog(uint32_t uPosition, const PositionRange& positions, const ValueRange& values,
                              float fCentrePercent);
float PositionToValueSquare(uint32_t uPosition, const PositionRange& positions, const ValueRange& values);
float PositionToValueCube(uint32_t uPosition, const PositionRange& positions, const ValueRange& values);
float PositionToValueBipolarLog(uint32_t uPosition, const PositionRange& positions, const ValueRange& values);

uint32_t ValueToPositionLinear(const PositionRange& positions, const ValueRange& values, float fValue);
uint32_t ValueToPositionLog(const PositionRange& positions, const ValueRange& values, float fValue);
uint32_t ValueToPositionRatio(const PositionRange& positions, const ValueRange& values, float fValue,
                              float fCentrePercent);
uint32_t ValueToPositionRatioLog(const PositionRange& positions, const ValueRange& values, float fValue,
                                 float fCentrePercent);
uint32_t ValueToPositionSquare(const PositionRange& positions, const ValueRange& values, float fValue);
uint32_t ValueToPositionCube(const PositionRange& positions, const ValueRange& values, float fValue);
uint32_t ValueToPositionBipolarLog(const PositionRange& positions, const ValueRange& values, float fValue);

} // namespace UI
