#pragma once

#include "DSP/Fractavo/Gesture/GestureRecord.h"

#include <optional>

namespace DSP
{
class ElementImpl;
}

namespace DSP::Fractavo
{

class XA_FV_MacroProcessor;

/// Whether a generator's settings, once loaded, clear its delay's lines, or leave them to the start of its sound,
/// which clears only what holds no echo that still rings.
enum class GeneratorEchoes
{
    Cleared,
    LeftToTheStart
};

/// The 17 elements whose parameters a gesture stores, in the order of its lanes. Loads gestures into them.
///
/// Gestures come from files, so every value is limited to its parameter's range, and lanes may have any length.
class GestureElements
{
public:
    explicit GestureElements(XA_FV_MacroProcessor& processor);

    /// Null for an element that does not exist. Any thread.
    ElementImpl* Get(ElementType type, std::uint32_t index) const;

    /// A gesture with all its effects switched off, but for a delay that runs on without echoes.
    static GestureSettings MakeNeutral(const GestureSettings& gesture);

    // Audio thread.
    void SetParam(const GestureParamAddress& address, float value) const;
    void ApplyStutterSettings(const GestureSettings& gesture, float tempo) const;
    void ApplyGeneratorSettings(const GestureSettings& gesture, GeneratorEchoes echoes) const;
    void SilenceNoiseDelay() const;

private:
    /// A side's delay, and the band-pass that filters its echoes if that is an element of the side.
    struct EchoElements
    {
        std::uint32_t delay;
        std::optional<std::uint32_t> bandpass;
        GeneratorEchoes echoes = GeneratorEchoes::Cleared;
    };

    void ApplyLanes(const GestureSettings& gesture, ElementType type, EchoElements echoes) const;

    XA_FV_MacroProcessor& m_processor;
    std::array<ElementImpl*, StutterElement::Count> m_stutter;
    std::array<ElementImpl*, GeneratorElement::Count> m_generator;
};

} // namespace DSP::Fractavo
