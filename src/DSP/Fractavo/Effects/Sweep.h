#pragma once

#include "DSP/Fractavo/Gesture/Curves.h"

namespace DSP::Fractavo
{

/// A setting that moves from a start to an end value over a gesture's progress, along a curve bent by alpha.
/// GeometricAt belongs to the audio thread, which alone keeps the sweep's logarithm.
struct Sweep
{
    double CurveAt(float progress) const { return AlphaCurve(progress, alpha); }

    double LinearAt(float progress) const { return start + (end - start) * CurveAt(progress); }

    /// For rates and frequencies, so that equal stretches of a gesture sound like equal intervals.
    double GeometricAt(float progress) const { return logarithm.At(CurveAt(progress), start, end); }

    float start = 0.0f;
    float end = 0.0f;
    float alpha = 0.0f;
    mutable LogInterpolation logarithm;
};

} // namespace DSP::Fractavo
