/*
 * Answers from fixed tables whether a parameter switches a module on or off, and which parameter
 * mirrors another across the two sides of a stereo element. LeftRightLock::Of picks one of the
 * constant locks by side and element, and CounterpartOf then searches the pair table that this
 * lock points to. All of it is constant data, so a returned pointer needs no release and nothing
 * here depends on the order of calls.
 */
#include "Model/ParameterLinks.h"

namespace Model
{
namespace
{

using namespace DSP::Fractavo;
using enum DSP::ElementParamInfo::Type;
using enum ParamPair::OnLocking;

constexpr ParamPair kBandpassPairs[] = {
    {Float, BandpassParam::LeftCutoffStart, BandpassParam::RightCutoffStart},
    {Float, BandpassParam::LeftCutoffEnd, BandpassParam::RightCutoffEnd},
    {Float, BandpassParam::LeftQStart, BandpassParam::RightQStart},
    {Float, BandpassParam::LeftQEnd, BandpassParam::RightQEnd},
    {Float, BandpassParam::LeftCutoffAlpha, BandpassParam::RightCutoffAlpha},
    {Float, BandpassParam::LeftQAlpha, BandpassParam::RightQAlpha},
    {Bool, BandpassParam::LeftCutoffLock, BandpassParam::RightCutoffLock},
    {Bool, BandpassParam::LeftQLock, BandpassParam::RightQLock, Leave},
};

// The stutter and generator delays share these pairs and differ only in what locking does to the
// time alpha: the first copies left to right, the second leaves both sides as they are.
template <ParamPair::OnLocking TimeAlphaOnLocking>
constexpr ParamPair kDelayPairs[] = {
    {UInt, DelayParam::LeftTimeStart, DelayParam::RightTimeStart},
    {UInt, DelayParam::LeftTimeEnd, DelayParam::RightTimeEnd},
    {Float, DelayParam::LeftTimeAlpha, DelayParam::RightTimeAlpha, TimeAlphaOnLocking},
    {Bool, DelayParam::LeftTimeLock, DelayParam::RightTimeLock},
};

constexpr ParamPair kPositionPairs[] = {
    {Float, PositionParam::StartPositionLeft, PositionParam::StartPositionRight},
    {Float, PositionParam::TopLeft, PositionParam::TopRight},
    {Float, PositionParam::LeftStart, PositionParam::RightStart},
    {Float, PositionParam::LeftEnd, PositionParam::RightEnd},
    {Float, PositionParam::LeftAlpha, PositionParam::RightAlpha},
    {Float, PositionParam::NormalizedLeftStart, PositionParam::NormalizedRightStart},
    {Float, PositionParam::NormalizedLeftEnd, PositionParam::NormalizedRightEnd},
    {Float, PositionParam::NormalizedLeftAlpha, PositionParam::NormalizedRightAlpha},
    {Bool, PositionParam::ReverseLeft, PositionParam::ReverseRight},
    {Bool, PositionParam::MicroLeftLock, PositionParam::MicroRightLock},
    {Bool, PositionParam::GridLeftLock, PositionParam::GridRightLock},
    {Bool, PositionParam::NormalizedLeftLock, PositionParam::NormalizedRightLock},
};

// Each lock holds a span, not a copy, so its table must have static storage as these do.
constexpr LeftRightLock kBandpassLock{BandpassParam::LeftRightLock, kBandpassPairs};
constexpr LeftRightLock kStutterDelayLock{DelayParam::LeftRightLock, kDelayPairs<CopyLeftToRight>};
constexpr LeftRightLock kGeneratorDelayLock{DelayParam::LeftRightLock, kDelayPairs<Leave>};
constexpr LeftRightLock kPositionLock{PositionParam::LeftRightLock, kPositionPairs};

} // namespace

// Each element's first switch is its own, but for the dry level, which the gesture processor switches, and the noise,
// which is always on.
bool IsEnableSwitch(const GestureParamAddress& address)
{
    const auto [side, element, type, param] = address;
    if (type != Bool)
        return false;
    // The noise has no switch of its own, so its pitch switch is the one that counts here.
    if (side == ElementType::Generator)
        return param == (element == GeneratorElement::Noise ? uint32_t{NoiseParam::PitchActive} : kActiveParam);
    if (element == StutterElement::GestureProcessor)
        return param == GestureParam::ZevizevActive || param == GestureParam::StepActive ||
               param == GestureParam::DryActive;
    return element != StutterElement::Dry && param == kActiveParam;
}

const LeftRightLock* LeftRightLock::Of(ElementType type, uint32_t element)
{
    // The two sides number their elements separately, so a number means nothing until the side has
    // chosen which enumeration to compare it with.
    const bool isStutter = type == ElementType::Stutter;
    if (isStutter ? element == StutterElement::Bandpass : element == GeneratorElement::Bandpass)
        return &kBandpassLock;
    if (isStutter ? element == StutterElement::Delay : element == GeneratorElement::Delay)
        return isStutter ? &kStutterDelayLock : &kGeneratorDelayLock;
    return isStutter && element == StutterElement::Position ? &kPositionLock : nullptr;
}

checked_uint LeftRightLock::CounterpartOf(DSP::ElementParamInfo::Type type, uint32_t param) const
{
    for (const ParamPair& pair : pairs)
    {
        // The type is part of the key, as a Float and a Bool parameter may share a number. The
        // search works both ways: LeftQStart gives RightQStart, and RightQStart gives LeftQStart.
        if (pair.type == type && (pair.left == param || pair.right == param))
            return pair.left == param ? pair.right : pair.left;
    }
    // Parameters without a twin end here, among them the lock's own switch, which its table does
    // not list.
    return {};
}

} // namespace Model
