#pragma once

#include <cstddef>
#include <cstdint>

namespace DSP::Fractavo
{

class XA_FV_LengthList;

/// One channel's way through the stutter-length list in the step modes Walk, Skip and Stagger.
class LengthWalk
{
public:
    enum class Origin
    {
        Start,
        End
    };

    /// The next step lands on that end of the range.
    void Restart(Origin origin, double curveValue);

    /// Moves by the mode's pattern: towards the end item while the curve rises, and back while it falls.
    /// Gives the length there, in samples.
    double Step(const XA_FV_LengthList& lengths, std::uint32_t stepMode, double curveValue, double tempo);

private:
    bool m_bAtOrigin = false;
    Origin m_origin = Origin::Start;
    std::uint32_t m_listIndex = 0;
    std::size_t m_patternIndex = 0;
    double m_lastCurveValue = 0.0;
};

} // namespace DSP::Fractavo
