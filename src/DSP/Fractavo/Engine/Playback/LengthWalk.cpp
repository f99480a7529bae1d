/*
 * Restart only notes an origin and a curve value; the next Step, which has the list, turns them
 * into an index and begins the pattern afresh. Later steps move by a pattern entry, signed by the
 * curve's direction.
 */
#include "DSP/Fractavo/Engine/Playback/LengthWalk.h"

#include "DSP/Fractavo/Gesture/Parameters.h"
#include "DSP/Fractavo/Gesture/XA_FV_LengthList.h"

#include <utility>

namespace DSP::Fractavo
{
namespace
{

std::span<const int> PatternOf(std::uint32_t stepMode)
{
    static constexpr int kWalk[] = {+1};
    // Gains one item every two steps: offsets run 0, 2, 1, 3, 2.
    static constexpr int kSkip[] = {+2, -1};
    static constexpr int kStagger[] = {+1, +1, -1};

    switch (stepMode)
    {
    case StepMode::Skip:
        return kSkip;
    case StepMode::Stagger:
        return kStagger;
    default:
        return kWalk;
    }
}

} // namespace

void LengthWalk::Restart(Origin origin, double curveValue)
{
    m_bAtOrigin = true;
    m_origin = origin;
    m_lastCurveValue = curveValue;
}

double LengthWalk::Step(const XA_FV_LengthList& lengths, std::uint32_t stepMode, double curveValue, double tempo)
{
    const double startLength = lengths.GetStartLengthSamples(static_cast<float>(tempo));
    const double endLength = lengths.GetEndLengthSamples(static_cast<float>(tempo));
    if (std::exchange(m_bAtOrigin, false))
    {
        m_patternIndex = 0;
        m_listIndex = m_origin == Origin::Start ? lengths.GetStartIndex() : lengths.GetEndIndex();
        return m_origin == Origin::Start ? startLength : endLength;
    }

    // The list runs from the longest item to the shortest.
    const int towardsEnd = endLength > startLength ? -1 : 1;
    // An unchanged curve counts as rising. From 1000 to 4000 samples, rising gives -1, so Skip's
    // +2 moves two items up the list, towards longer ones.
    const int sign = curveValue < std::exchange(m_lastCurveValue, curveValue) ? -towardsEnd : towardsEnd;

    // The mode may have changed to one with a shorter pattern since the last step.
    const std::span<const int> pattern = PatternOf(stepMode);
    // Also wraps the index after a full pattern: 3 becomes 0 in Stagger.
    m_patternIndex %= pattern.size();
    return lengths.StepLengthSamples(sign * pattern[m_patternIndex++], m_listIndex, tempo);
}

} // namespace DSP::Fractavo
