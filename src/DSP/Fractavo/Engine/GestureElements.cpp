/*
 * Finds the playback elements by type and index, and loads the settings of a gesture into them. A
 * whole gesture goes through ApplyLanes and ApplyLane to SetLimited, and a single edit goes from
 * SetParam straight to SetLimited, so both obey the same limits. The delays are the exception to
 * plain loading: their echoes may outlive the gesture that made them, so a gesture without a delay
 * must not overwrite their settings.
 */
#include "DSP/Fractavo/Engine/GestureElements.h"

#include "DSP/Fractavo/Engine/Playback/XA_FV_MacroProcessor.h"

#include <cmath>

namespace DSP::Fractavo
{
namespace
{

using Type = ElementParamInfo::Type;

/// At 0, these leave a delay without echoes.
constexpr std::uint32_t kEchoParams[] = {DelayParam::LeftFeedbackStart,  DelayParam::LeftFeedbackEnd,
                                         DelayParam::RightFeedbackStart, DelayParam::RightFeedbackEnd,
                                         DelayParam::LeftBalanceStart,   DelayParam::LeftBalanceEnd,
                                         DelayParam::RightBalanceStart,  DelayParam::RightBalanceEnd};

// Lanes hold all three types as floats. A bool is on above 0, and an unsigned value is cut to a
// whole number after clamping, so 2.9 becomes 2 where the range allows it. An index that the
// element doesn't have is ignored, and must be caught before its info is asked for.
void SetLimited(Element& element, Type type, std::uint32_t index, float value)
{
    if (index >= element.GetNumParams(type))
        return;
    const ElementParamInfo info = element.GetParamInfo(type, index);
    // NaN needs its own case, because it compares false with both limits and std::clamp would hand
    // it through.
    value = std::isnan(value) ? info.defaultValue : std::clamp(value, info.minimum, info.maximum);

    if (type == Type::Float)
        element.SetFloatParam(ParamSide::Audio, index, value);
    else if (type == Type::Bool)
        element.SetBoolParam(ParamSide::Audio, index, value > 0.0f);
    else
        element.SetUIntParam(ParamSide::Audio, index, static_cast<std::uint32_t>(value));
}

// For each type, the lane ends at its first invalid entry. With floats 0 to 2 set and 3 missing,
// parameters from 3 on keep what the element had before, even if the lane holds a value further
// on.
void ApplyLane(Element& element, const ElementParamValues& lane)
{
    for (const Type type : ElementParamInfo::kTypes)
    {
        for (std::uint32_t i = 0; lane.Get(type, i).IsValid(); ++i)
            SetLimited(element, type, i, lane.Get(type, i).Value());
    }
}

void Switch(ElementParamValues& lane, std::uint32_t index, bool on)
{
    lane.Set(Type::Bool, index, on ? 1.0f : 0.0f);
}

} // namespace

// The pointers are borrowed, so the processor must outlive this object. Every slot needs an
// element: the detaching below calls through each pointer, and a null one would also end the loop
// in ApplyLanes early.
GestureElements::GestureElements(XA_FV_MacroProcessor& processor) : m_processor(processor)
{
    XA_FV_GestureProcessor& gesture = processor.GetGestureProcessor();
    m_stutter[StutterElement::GestureProcessor] = &gesture;
    m_stutter[StutterElement::MicroAmp] = &gesture.GetMicroProcessor().GetMicroAmp();
    m_stutter[StutterElement::JumpPan] = &gesture.GetMicroProcessor().GetJumpPan();
    m_stutter[StutterElement::Delay] = &processor.GetDelay();
    m_stutter[StutterElement::Bandpass] = &processor.GetDelay().GetBandpass();
    m_stutter[StutterElement::Position] = &gesture.GetPosition();
    m_stutter[StutterElement::Lowpass] = &gesture.GetLowpass();
    m_stutter[StutterElement::Highpass] = &gesture.GetHighpass();
    m_stutter[StutterElement::Dry] = &processor.GetDry();
    m_stutter[StutterElement::Lofi] = &gesture.GetLofi();
    m_stutter[StutterElement::Crusher] = &gesture.GetCrusher();
    m_stutter[StutterElement::AmpEnvelope] = &gesture.GetAmpEnvelope();

    XA_FV_Noise& noise = processor.GetNoise();
    m_generator[GeneratorElement::Noise] = &noise;
    m_generator[GeneratorElement::MicroAmp] = &noise.GetMicroAmp();
    m_generator[GeneratorElement::Lofi] = &noise.GetLofi();
    m_generator[GeneratorElement::Bandpass] = &noise.GetBandpass();
    m_generator[GeneratorElement::Delay] = &noise.GetDelay();

    // Nothing drains these elements' own queues while audio runs: edits would pile up, and land on another gesture.
    std::ranges::for_each(m_stutter, &ElementImpl::DetachUISide);
    std::ranges::for_each(m_generator, &ElementImpl::DetachUISide);
}

// Null marks an index past the end. ApplyLanes stops on it, and SetParam drops the edit.
ElementImpl* GestureElements::Get(ElementType type, std::uint32_t index) const
{
    if (type == ElementType::Stutter && index < m_stutter.size())
        return m_stutter[index];
    if (type == ElementType::Generator && index < m_generator.size())
        return m_generator[index];
    return nullptr;
}

// Works on a copy, so lengths and other parameters stay as they are in the given gesture; only the
// type, the switches and the delay's echo parameters differ.
GestureSettings GestureElements::MakeNeutral(const GestureSettings& gesture)
{
    GestureSettings neutral = gesture;
    neutral.type = KeyType::Empty;

    for (ElementParamValues& lane : neutral.stutterLanes)
        Switch(lane, kActiveParam, false);
    Switch(neutral.stutterLanes[StutterElement::GestureProcessor], GestureParam::StepActive, false);
    Switch(neutral.stutterLanes[StutterElement::GestureProcessor], GestureParam::DryActive, false);

    // The generator lanes of this gesture are never loaded.
    ElementParamValues& delay = neutral.stutterLanes[StutterElement::Delay];
    // The delay must be on for its zeros to count: ApplyLanes skips the delay lane of a gesture
    // that has it off, and the feedback and balance of the last gesture would stay in force.
    Switch(delay, DelayParam::Active, true);
    for (const std::uint32_t param : kEchoParams)
        delay.Set(Type::Float, param, 0.0f);
    return neutral;
}

void GestureElements::SetParam(const GestureParamAddress& address, float value) const
{
    if (ElementImpl* element = Get(address.elementType, address.element))
        SetLimited(*element, address.paramType, address.param, value);
}

void GestureElements::ApplyStutterSettings(const GestureSettings& gesture, float tempo) const
{
    XA_FV_GestureProcessor& processor = m_processor.GetGestureProcessor();
    // Drops a progress value set by the assigned MIDI control, so that it doesn't carry over into
    // the gesture being loaded.
    processor.SetManualProgress({});
    processor.GetPosition().Unlock();
    processor.GetLengthList().Load(gesture.lengths, tempo);
    ApplyLanes(gesture, ElementType::Stutter, {StutterElement::Delay, StutterElement::Bandpass});
}

// Names no band-pass to hold back with the delay. The choice of echoes matters only if the gesture
// uses its delay.
void GestureElements::ApplyGeneratorSettings(const GestureSettings& gesture, GeneratorEchoes echoes) const
{
    ApplyLanes(gesture, ElementType::Generator, {.delay = GeneratorElement::Delay, .echoes = echoes});
}

void GestureElements::ApplyLanes(const GestureSettings& gesture, ElementType type, EchoElements echoes) const
{
    // A gesture without a delay leaves the last one's settings, and so its echoes, alone: also those of the band-pass
    // that filters them, or they would change their sound from one sample to the next.
    ElementImpl& delay = *Get(type, echoes.delay);
    const bool usesDelay = gesture.GetParam({type, echoes.delay, Type::Bool, DelayParam::Active}).Value() > 0.0f;

    for (std::uint32_t index = 0; ElementImpl* element = Get(type, index); ++index)
    {
        if (usesDelay || (index != echoes.delay && echoes.bandpass != index))
            ApplyLane(*element, *gesture.GetLane(type, index));
    }

    // The skipped lane held the off switch too, so it is set here; otherwise the delay would stay
    // on from the last gesture. A request to clear the echoes has no effect in this case.
    if (!usesDelay)
        delay.SetBoolParam(ParamSide::Audio, DelayParam::Active, false);
    else if (echoes.echoes == GeneratorEchoes::Cleared)
        delay.Reset();
}

// Unlike a gesture without a delay, which lets the echoes be, this removes them. The zeros outlast
// later gestures that have the delay off, since ApplyLanes skips its lane for those; loading one
// that uses the delay replaces them.
void GestureElements::SilenceNoiseDelay() const
{
    ElementImpl& delay = *m_generator[GeneratorElement::Delay];
    delay.SetBoolParam(ParamSide::Audio, DelayParam::Active, false);
    for (const std::uint32_t param : kEchoParams)
        delay.SetFloatParam(ParamSide::Audio, param, 0.0f);
    delay.Reset();
}

} // namespace DSP::Fractavo
